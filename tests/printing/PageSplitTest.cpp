#include <gtest/gtest.h>

#include "printing/PageSplit.h"

using namespace cal;

namespace {

QList<int> yearsOf(const std::array<int, 7>& counts) {
  QList<int> years;
  for (int y = 0; y < 7; ++y)
    for (int i = 0; i < counts[y]; ++i) years.append(y + 1);
  return years;
}

}  // namespace

TEST(PageSplit, SubjectLinesOverTwoPagesWithTheirFillers) {
  using Form = PageSplit::Form;
  struct Case {
    Form form;
    int capacity;
    std::array<int, 7> lines;
    int c, a, fillers1, lines2, years2, fillers2;
  };
  const QList<Case> cases = {
      // Page 1 ends inside year 7.
      {Form::FourPage, 87, {10, 10, 10, 10, 10, 10, 10}, 67, 20, 0, 3, 1, 55},
      {Form::TwoPage, 75, {10, 10, 10, 10, 10, 10, 10}, 67, 8, 0, 3, 1, 54},
      // Page 1 ends inside year 6; page 2 holds two years.
      {Form::TwoPage, 75, {11, 11, 11, 12, 12, 12, 5}, 68, 7, 0, 6, 2, 49},
      // Everything fits on page 1.
      {Form::FourPage, 87, {12, 12, 12, 0, 0, 0, 0}, 36, 8, 43, 0, 0, 46},
      {Form::FourPage, 82, {12, 12, 12, 0, 0, 0, 0}, 36, 8, 38, 0, 0, 51},
      {Form::TwoPage, 75, {12, 12, 12, 0, 0, 0, 0}, 36, 4, 35, 0, 0, 59},
      // ... with year 7 the last year that has lines: its headings are allowed for.
      {Form::FourPage, 87, {5, 0, 0, 0, 0, 0, 5}, 10, 20, 57, 0, 0, 58},
      {Form::TwoPage, 75, {5, 0, 0, 0, 0, 0, 5}, 10, 8, 57, 0, 0, 59},
      // An empty transcript: fillers only.
      {Form::FourPage, 87, {0, 0, 0, 0, 0, 0, 0}, 0, 1, 86, 0, 0, 39},
      {Form::TwoPage, 75, {0, 0, 0, 0, 0, 0, 0}, 0, 1, 74, 0, 0, 59},
      // Year 1's 85 lines leave no room for year 2's headings: page 1 stops 3 lines early.
      {Form::FourPage, 87, {85, 0, 0, 0, 0, 0, 0}, 82, 5, 0, 3, 1, 40},
      // 125 lines fill pages 1 and 2 exactly, without fillers.
      {Form::FourPage, 87, {18, 18, 18, 18, 18, 18, 17}, 73, 14, 0, 52, 3, 0},
      // More lines than page 2 holds: no filler, nothing cut.
      {Form::TwoPage, 75, {20, 20, 20, 20, 0, 0, 0}, 70, 5, 0, 10, 1, 47},
      {Form::TwoPage, 75, {30, 30, 30, 30, 0, 0, 0}, 71, 4, 0, 49, 2, 6},
      {Form::TwoPage, 75, {40, 40, 40, 40, 0, 0, 0}, 72, 3, 0, 88, 3, 0},
  };
  for (const auto& c : cases) {
    const PageSplit s = PageSplit::compute(c.form, c.capacity, c.lines, yearsOf(c.lines));
    const std::string label = std::to_string(int(c.form)) + "/" + std::to_string(c.capacity) + "/" +
                              std::to_string(c.lines[0]) + "," + std::to_string(c.lines[6]);
    EXPECT_EQ(s.onPageOne, c.c) << label;
    EXPECT_EQ(s.allowance, c.a) << label;
    EXPECT_EQ(s.fillersPageOne, c.fillers1) << label;
    EXPECT_EQ(s.linesPageTwo, c.lines2) << label;
    EXPECT_EQ(s.yearsPageTwo, c.years2) << label;
    EXPECT_EQ(s.fillersPageTwo, c.fillers2) << label;
  }
}

// Lines without a subject text count in neither year's total, yet are printed:
// when page 1 reaches year 7 they go on it.
TEST(PageSplit, LinesWithoutSubjectText) {
  const PageSplit s = PageSplit::compute(PageSplit::Form::FourPage, 87, {10, 10, 10, 10, 10, 10, 8},
                                         yearsOf({10, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(s.onPageOne, 69);  // 87 - 20 + (70 - 68)
  EXPECT_EQ(s.linesPageTwo, 1);
}

TEST(PageSplit, Capacity) {
  EXPECT_EQ(PageSplit::capacityFor(PageSplit::Form::FourPage, false), 87);
  EXPECT_EQ(PageSplit::capacityFor(PageSplit::Form::FourPage, true), 82);
  EXPECT_EQ(PageSplit::capacityFor(PageSplit::Form::TwoPage, false), 75);
}
