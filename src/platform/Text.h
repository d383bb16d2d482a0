#pragma once
#include <QString>

namespace cal::text {

// The system's loose comparison of user texts: a text equals a shorter one
// that begins it ("OTRO" matches "OTRO TIPO"); the comparison runs as far as
// the shorter text reaches, so an empty text matches anything.
bool looseEquals(const QString& a, const QString& b);

// The digits at the start of a text after its leading blanks, as a number;
// 0 when it does not start with a digit ("12AB" reads 12, "A12" reads 0).
qint64 leadingNumber(const QString& s);

QString trimRight(const QString& s);

// A text as a search compares it, a choice of ours for a clerk's filters:
// capitals, with the accents and diaereses off its letters ("Gómez" and
// "GOMEZ" read alike), Ñ kept, as it is a letter of its own.
QString folded(const QString& s);

// A number kept as text shown through a grouping mask such as "999,999,999":
// its digits in groups of three from the right, split by commas. A text that
// is not all digits (after its blanks) is shown as it is, since the mask has
// no place for anything else.
QString groupedDigits(const QString& s);

}  // namespace cal::text
