/*
 * Compares the texts that words builds for numbers, averages, grades and dates with exact expected
 * strings. The tests share no state, and they use EXPECT_EQ, so one wrong text does not hide the
 * cases after it.
 */
#include <gtest/gtest.h>

#include <QList>

#include "printing/Words.h"

using namespace cal;

// A fraction is written with two digits in both parts, so 7.05 ends in "con 05" and 10.5 becomes
// 10.50, while a whole value such as 8.00 drops its decimals. The third decimal of 7.833 is lost,
// leaving 7.83.
TEST(Words, NumbersCarryTheirIntegerPartInWords) {
  const QList<QPair<double, QString>> cases = {
      {7.50, "7.50 (siete con 50)"}, {7.05, "7.05 (siete con 05)"}, {0.25, "0.25 (cero con 25)"},
      {0.01, "0.01 (cero con 01)"},  {8.00, "8 (ocho)"},            {10.00, "10 (diez)"},
      {9.99, "9.99 (nueve con 99)"}, {10.5, "10.50 (diez con 50)"}, {11.00, "11 ()"},
      {11.25, "11.25 ( con 25)"},    {7.833, "7.83 (siete con 83)"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(words::number(value), text) << value;
}

// Zero stands for no average and gives six dashes, not a number in words; 0.01 is already written
// as a number.
TEST(Words, AverageOfNothingIsDashes) {
  EXPECT_EQ(words::average(0), "------");
  EXPECT_EQ(words::average(7.00), "7 (siete)");
  EXPECT_EQ(words::average(7.83), "7.83 (siete con 83)");
  EXPECT_EQ(words::average(10), "10 (diez)");
  EXPECT_EQ(words::average(0.01), "0.01 (cero con 01)");
}

TEST(Words, GradeTextsOfSubjectLines) {
  struct Case {
    double grade;
    QString gradeType;
    QString text;
    // True in just the rows whose text is the nine dashes, so grade() and ungraded() must agree on
    // what counts as a missing grade.
    bool ungraded;
  };
  const QList<Case> cases = {
      {9.99, "", "9.99 (nueve con 99)", false},
      {10, "APROBADO", "10 (diez)", false},  // a numeric grade wins over a type
      {0, "APROBADO", "APROBADO", false},
      {0, " EQUIVALENCIA", " EQUIVALENCIA", false},  // the type's text unchanged
      {0, "", "---------", true},
      {0, "    ", "---------", true},
      {0, "----", "---------", true},
      {0, "---", "---------", true},
      {0, "OTRO", "---------", true},
      {0, "  OTRO ESTABLECIMIENTO", "---------", true},
      {0, "--", "--", false},     // two dashes are a type's text, not the placeholder
      {0, "otro", "otro", false},  // only the capital entry means "other"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words::grade(c.grade, c.gradeType), c.text) << c.grade << " " << c.gradeType.toStdString();
    EXPECT_EQ(words::ungraded(c.grade, c.gradeType), c.ungraded) << c.grade << " " << c.gradeType.toStdString();
  }
}

// Months are in capitals and days carry no leading zero; an invalid QDate gives the same blanks
// and slashes in both forms.
TEST(Words, DatesInLongAndShortForm) {
  struct Case {
    QDate date;
    QString longForm;
    QString shortForm;
  };
  const QList<Case> cases = {
      {QDate(2017, 3, 5), "5 del mes de MARZO del año 2017", "5 de MARZO del año 2017"},
      {QDate(2017, 1, 1), "1 del mes de ENERO del año 2017", "1 de ENERO del año 2017"},
      {QDate(2017, 7, 10), "10 del mes de JULIO del año 2017", "10 de JULIO del año 2017"},
      {QDate(2017, 12, 15), "15 del mes de DICIEMBRE del año 2017", "15 de DICIEMBRE del año 2017"},
      {QDate(1999, 9, 30), "30 del mes de SEPTIEMBRE del año 1999", "30 de SEPTIEMBRE del año 1999"},
      {QDate(), "  /  /    ", "  /  /    "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words::longDate(c.date), c.longForm) << c.date.toString().toStdString();
    EXPECT_EQ(words::shortDate(c.date), c.shortForm) << c.date.toString().toStdString();
  }
}
