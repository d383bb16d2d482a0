/*
 * Checks loose text comparison, number reading, digit grouping and date texts by running tables of
 * inputs against the exact results expected.
 */
#include <gtest/gtest.h>

#include <QList>

#include "platform/DateText.h"
#include "platform/Text.h"

using namespace cal;

TEST(Text, LooseComparisonAndLeadingNumbers) {
  // Two texts match when one is the start of the other, whichever comes first, so an empty text
  // matches ALGO. OTRA and OTRO differ in their last letter and do not.
  EXPECT_TRUE(text::looseEquals("OTRO", "OTRO TIPO"));
  EXPECT_TRUE(text::looseEquals("OTRO TIPO", "OTRO"));
  EXPECT_TRUE(text::looseEquals("", "ALGO"));
  EXPECT_FALSE(text::looseEquals("OTRA", "OTRO"));
  // Blanks and zeros in front are passed over and reading stops at the first other character: "
  // 12AB" gives 12, and a text that does not start with a number gives 0.
  const QList<QPair<QString, qint64>> numbers = {{"0000123", 123}, {"  12AB", 12}, {"A12", 0}, {"", 0}, {"       ", 0}};
  for (const auto& [s, n] : numbers) EXPECT_EQ(text::leadingNumber(s), n) << s.toStdString();
}

// A document shown through the mask "999,999,999": digits grouped from the
// right, and any other text left as stored.
TEST(Text, DigitsGroupedInThreesFromTheRight) {
  // Ten digits go past the nine of the mask and are still grouped. Outer blanks around digits are
  // dropped, and digits other than 0 to 9 count as other text.
  const QList<QPair<QString, QString>> cases = {{"123", "123"},         {"1234", "1,234"},
                                                {"12345678", "12,345,678"}, {"123456789", "123,456,789"},
                                                {"1234567890", "1,234,567,890"}, {" 1234 ", "1,234"},
                                                {"", ""},               {"AB12345", "AB12345"},
                                                {"12-345", "12-345"},   {"١٢٣٤", "١٢٣٤"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(text::groupedDigits(in), out) << in.toStdString();
}

// Dates are dd/mm/yyyy: a day or month below ten keeps its zero, shown and read.
TEST(DateText, DatesAndStampsKeepTwoDigitsEachWay) {
  struct Case {
    QDate date;
    QString text;
  };
  // The invalid date and the empty text stand for each other in both directions.
  const QList<Case> dates = {{QDate(1985, 3, 5), "05/03/1985"}, {QDate(2009, 12, 31), "31/12/2009"}, {QDate(), ""}};
  for (const Case& c : dates) {
    EXPECT_EQ(datetext::date(c.date), c.text);
    EXPECT_EQ(datetext::parseDate(c.text), c.date) << c.text.toStdString();
  }
  EXPECT_EQ(datetext::parseDate(" 05/03/1985 "), QDate(1985, 3, 5));
  EXPECT_FALSE(datetext::parseDate("31/02/1985").isValid());
  EXPECT_EQ(datetext::dateTime(QDateTime(QDate(1985, 3, 5), QTime(9, 7, 5))), "05/03/1985 09:07:05 AM");
  EXPECT_EQ(datetext::dateTime(QDateTime(QDate(2009, 2, 1), QTime(13, 45, 0))), "01/02/2009 01:45:00 PM");
  EXPECT_EQ(datetext::dateTime(QDateTime()), "");
}
