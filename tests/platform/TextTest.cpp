#include <gtest/gtest.h>

#include <QList>

#include "platform/Text.h"

using namespace cal;

TEST(Text, LooseComparisonAndLeadingNumbers) {
  EXPECT_TRUE(text::looseEquals("OTRO", "OTRO TIPO"));
  EXPECT_TRUE(text::looseEquals("OTRO TIPO", "OTRO"));
  EXPECT_TRUE(text::looseEquals("", "ALGO"));
  EXPECT_FALSE(text::looseEquals("OTRA", "OTRO"));
  const QList<QPair<QString, qint64>> numbers = {{"0000123", 123}, {"  12AB", 12}, {"A12", 0}, {"", 0}, {"       ", 0}};
  for (const auto& [s, n] : numbers) EXPECT_EQ(text::leadingNumber(s), n) << s.toStdString();
}
