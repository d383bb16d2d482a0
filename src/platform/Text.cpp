/*
 * Helpers that compare, read and reshape user texts; each works on its arguments alone, leaves
 * them unchanged and keeps no state.
 */
#include "platform/Text.h"

namespace cal::text {

bool looseEquals(const QString& a, const QString& b) {
  const qsizetype n = qMin(a.size(), b.size());
  return QStringView(a).left(n) == QStringView(b).left(n);
}

qint64 leadingNumber(const QString& s) {
  qint64 value = 0;
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
  for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
    // Stops long before the number could overflow: once it has more than 14 digits no more are
    // taken, so a text of 20 nines reads as its first 15.
    if (value > 99999999999999LL) break;
    value = value * 10 + (s[i].unicode() - '0');
  }
  return value;
}

QString trimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].isSpace()) --n;
  return s.left(n);
}

QString folded(const QString& s) {
  bool plain = true;
  for (QChar c : s)
    if (c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) plain = false;
  if (plain) return s;
  const QString split = s.toUpper().normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(split.size());
  for (qsizetype i = 0; i < split.size(); ++i) {
    const QChar c = split[i];
    // Decomposed, Ó is an O plus a mark that is dropped, while a tilde right after an N is kept so
    // that the final composition makes Ñ again. The tilde of Ã goes.
    const bool tildeOfN = c.unicode() == 0x0303 && i > 0 && split[i - 1] == QLatin1Char('N');
    if (c.category() == QChar::Mark_NonSpacing && !tildeOfN) continue;
    out += c;
  }
  return out.normalized(QString::NormalizationForm_C);
}

QString groupedDigits(const QString& s) {
  const QString digits = s.trimmed();
  if (digits.isEmpty()) return s;
  for (QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return s;
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

}  // namespace cal::text
