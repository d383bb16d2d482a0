/*
 * Puts grades, averages and dates into the Spanish wording of the certificates. Numbers are first
 * written with two decimals and then taken apart as text, so the rounding is settled before a word
 * is chosen.
 */
#include "printing/Words.h"

#include <QStringList>

namespace cal::words {
namespace {

// The position in the list is the number itself, so the order must stay.
const QStringList kNumbers = {"cero", "uno", "dos",   "tres",  "cuatro", "cinco",
                              "seis", "siete", "ocho", "nueve", "diez"};
const QStringList kMonths = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                             "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
const QString kNoGrade = QStringLiteral("---------");
const QString kEmptyDate = QStringLiteral("  /  /    ");

QString wordFor(const QString& integerPart) {
  bool ok = false;
  int n = integerPart.toInt(&ok);
  return ok && n >= 0 && n < kNumbers.size() ? kNumbers[n] : QString();
}

// Grades are kept with two decimals, so "no grade" is a zero at that precision.
bool isZero(double value) { return QString::number(value, 'f', 2).toDouble() == 0.0; }

// The validity check comes first because an invalid date has month 0, which would index before the
// first month. The year is padded to four digits: 987 gives "0987".
QString dateWith(const QDate& date, const QString& joint) {
  if (!date.isValid()) return kEmptyDate;
  return QString::number(date.day()) + joint + kMonths[date.month() - 1] + " del año " +
         QString::number(date.year()).rightJustified(4, '0');
}

}  // namespace

// 7.5 is written "7.50" and gives "7.50 (siete con 50)"; 7.996 rounds to "8.00" and gives "8
// (ocho)".
QString number(double value) {
  const QString written = QString::number(value, 'f', 2);
  const int point = written.indexOf('.');
  const QString integerPart = written.left(point);
  const QString decimals = written.mid(point + 1);
  const QString word = wordFor(integerPart);
  if (decimals != "00") return written + " (" + word + " con " + decimals + ")";
  return integerPart + " (" + word + ")";
}

// A numeric grade settles it whatever the type says; the type's text counts only when the grade
// rounds to 0.00.
bool ungraded(double grade, const QString& gradeTypeText) {
  if (!isZero(grade)) return false;
  return gradeTypeText.trimmed().isEmpty() || gradeTypeText.startsWith("---") ||
         gradeTypeText.trimmed().startsWith("OTRO");
}

QString grade(double value, const QString& gradeTypeText) {
  if (ungraded(value, gradeTypeText)) return kNoGrade;
  const QString text = isZero(value) ? gradeTypeText : number(value);
  return text.trimmed().isEmpty() ? kNoGrade : text;
}

QString average(double value) { return isZero(value) ? QStringLiteral("------") : number(value); }

QString longDate(const QDate& date) { return dateWith(date, " del mes de "); }

QString shortDate(const QDate& date) { return dateWith(date, " de "); }

}  // namespace cal::words
