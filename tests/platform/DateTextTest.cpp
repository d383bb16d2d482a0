#include <gtest/gtest.h>

#include "platform/DateText.h"

using namespace cal;

// The stored form is read by a path of its own; it must agree with the
// general reader on what is a date-time and what is not.
TEST(DateText, StoredDateTimesReadAsTheGeneralReaderReadsThem) {
  struct Case {
    QString text;
    QDateTime expected;  // null: not a date-time
  };
  const QList<Case> cases{
      {"2009-02-20 10:30:05", datetext::stamp(QDate(2009, 2, 20), QTime(10, 30, 5))},
      {"  2024-02-29 23:59:59 ", datetext::stamp(QDate(2024, 2, 29), QTime(23, 59, 59))},
      {"2023-02-29 10:00:00", {}},
      {"2009-13-01 10:00:00", {}},
      {"2009-02-20 24:00:00", {}},
      {"2009-02-20 10:60:00", {}},
      {"2009-0a-20 10:30:05", {}},
      {"2009-02-20", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const QDateTime got = datetext::parseStamp(c.text);
    EXPECT_EQ(got, c.expected) << c.text.toStdString();
    EXPECT_EQ(got.isValid(), c.expected.isValid()) << c.text.toStdString();
  }
  // Another form still goes through the general reader.
  EXPECT_EQ(datetext::parseStamp("20/02/2009 10:30:05 AM", "dd/MM/yyyy", "hh:mm:ss AP"),
            datetext::stamp(QDate(2009, 2, 20), QTime(10, 30, 5)));
}
