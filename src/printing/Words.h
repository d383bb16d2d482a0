#pragma once
#include <QDate>
#include <QString>

namespace cal::words {

// A grade or an average in words: "7.50 (siete con 50)", "8 (ocho)". Only the
// integer parts 0 to 10 have a word; any other leaves the brackets empty.
QString number(double value);

// True for a subject line that prints as not graded: no numeric grade and a
// grade type that is blank, a placeholder ("---…") or an "OTRO…" entry.
bool ungraded(double grade, const QString& gradeTypeText);

// The grade text of a subject line: the grade type's own text when there is no
// numeric grade, the number in words otherwise, nine dashes when that leaves
// nothing or the line is ungraded.
QString grade(double grade, const QString& gradeTypeText);

// The average in words, six dashes when there is none.
QString average(double value);

// "5 del mes de MARZO del año 2017"; an empty date keeps "  /  /    ".
QString longDate(const QDate& date);
// "15 de DICIEMBRE del año 2017"; an empty date keeps "  /  /    ".
QString shortDate(const QDate& date);

}  // namespace cal::words
