#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The value rules by which the previous version's values become this
// version's.
namespace cal::conversion {

// cue: trimmed, full stops removed, zeros on the left up to 7; anexo:
// trimmed, zeros on the left up to 2. Longer values stay longer.
QString cueKey(const QString& cue);
QString anexoKey(const QString& anexo);
// Trimmed, full stops removed; a null gives an empty number.
QString documentNumber(const QString& number);
// "7,85" reads 7.85: the number the trimmed text begins with, commas taken
// for decimal points; 0 when it begins with none.
double decimalText(const QString& text);
// The whole number a text begins with after its leading blanks.
qint64 numberText(const QString& text);
// Trimmed, keeping only the characters of code page 1252 from 48 to 218,
// blanks, commas and full stops.
QString observation(const QString& text);
// A catalogue text with "NUEVO" in it (in capitals) is the entry "OTRO".
QString catalogueText(const QString& text);
// 1 for a title type that begins with "TÍTULO", 2 for any other.
int titleType(const QString& text);
// The old jurisdiction number n (1 to 24) becomes the n-th seeded province
// code; any other value stays.
qint64 province(qint64 old, const QList<qint64>& seeded);
// A text as the stored tables can hold it: characters outside code page 1252
// become "?".
QString storable(const QString& text);

}  // namespace cal::conversion
