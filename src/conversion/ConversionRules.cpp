/*
 * Pure functions that turn single values of the previous database into the form the new tables
 * use; they keep no state, so they can be called in any order.
 */
#include "conversion/ConversionRules.h"

#include "platform/Cp1252.h"
#include "platform/Text.h"

namespace cal::conversion {

QString cueKey(const QString& cue) {
  // " 12.345 " becomes "12345" and then "0012345"; padding before the full stops are removed would
  // leave the key too short.
  QString s = cue.trimmed();
  s.remove('.');
  return s.rightJustified(7, '0');
}

QString anexoKey(const QString& anexo) { return anexo.trimmed().rightJustified(2, '0'); }

QString documentNumber(const QString& number) {
  QString s = number.trimmed();
  s.remove('.');
  return s;
}

double decimalText(const QString& text) {
  QString s = text.trimmed();
  s.replace(',', '.');
  qsizetype i = 0;
  auto digit = [&](qsizetype at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
  while (digit(i)) ++i;
  // A decimal point counts only after a digit: "7,85 pts" gives 7.85, while ",5" and "-3" give 0.
  if (i > 0 && i < s.size() && s[i] == '.') {
    ++i;
    while (digit(i)) ++i;
  }
  return i == 0 ? 0.0 : s.left(i).toDouble();
}

qint64 numberText(const QString& text) { return text::leadingNumber(text); }

QString observation(const QString& text) {
  QString out;
  for (QChar c : text.trimmed()) {
    const QByteArray b = cp1252::encode(QString(c));
    const int code = static_cast<unsigned char>(b.at(0));
    // An unrepresentable character encodes as "?", whose code 63 lies inside the kept range, so
    // the code alone would let it through.
    const bool known = cp1252::representable(QString(c));
    if (c == ' ' || c == ',' || c == '.' || (known && code >= 48 && code <= 218)) out += c;
  }
  return out;
}

QString catalogueText(const QString& text) { return text.contains("NUEVO") ? QString("OTRO") : text; }

int titleType(const QString& text) { return text.trimmed().startsWith(QString::fromUtf8("TÍTULO")) ? 1 : 2; }

qint64 province(qint64 old, const QList<qint64>& seeded) {
  return old >= 1 && old <= seeded.size() ? seeded.at(old - 1) : old;
}

QString storable(const QString& text) {
  return cp1252::representable(text) ? text : cp1252::decode(cp1252::encode(text));
}

}  // namespace cal::conversion
