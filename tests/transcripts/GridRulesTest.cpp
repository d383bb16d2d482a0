/*
 * Checks what happens to a grid row when one of its cells is left, calling the rules directly
 * without a window or stored data. Each table entry gives a row, a typed value and the row
 * expected afterwards; the test picks the rule by column name and compares all four values, so a
 * side effect on a neighbouring cell shows too. Smaller tests cover the names of the year pages,
 * the recognition of OTRO and the rounding of the average.
 */
#include <gtest/gtest.h>

#include "transcripts/GridRules.h"
#include "transcripts/TranscriptAverage.h"
#include "transcripts/TranscriptTables.h"

using namespace cal;

namespace {

// The four values the rules may change, in the order the braces of the case table list them:
// grade, grade type, month, year.
struct Row {
  double grade;
  qint64 type, month, year;
};

// Builds on yearRow() so that the record has the fields of a real year table; fields not set here
// keep what that gives them.
Record rowOf(const Row& v) {
  Record r(transcript_tables::yearRow());
  r.set("codigo", 1);
  r.set("califica", v.grade);
  r.set("califica2", v.type);
  r.set("mesasigna", v.month);
  r.set("anoasigna", v.year);
  return r;
}

// One cell being left. The typed value is a double for every column and is cut to an integer for
// all but the grade. The OTRO flag matters to the grade type alone, the birth date to the year,
// and the graduation date to month and year; an empty date stands for one not filled in. An empty
// typeColumnEnabled means the rule must say nothing about that column.
struct Case {
  const char* what;
  const char* column;
  Row before;
  double typed;
  bool otro;
  QDate birth, graduation;
  Row after;
  std::optional<bool> typeColumnEnabled;
};

// GoogleTest finds this through the namespace of Case and prints the case's description on a
// failure instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const QDate kBirth(1995, 3, 5);
const QDate kGraduation(2019, 7, 15);

// A "tabbing" case types the value the row already holds. That must not count as a change for the
// grade and its type: 8 over {8, 2} keeps type 2, while 7 over {0, 1} clears type 1. The
// graduation check runs even then: 12 left in 12/2020 with a graduation on 15/7/2019 gives 7/2019,
// replacing month and year together.
const Case kCases[] = {
    {"grade above 10 becomes 0", "califica", {0, 1, 0, 0}, 10.5, false, {}, {}, {0, 0, 0, 0}, true},
    {"a grade of exactly 10 stays", "califica", {0, 1, 0, 0}, 10, false, {}, {}, {10, 0, 0, 0}, false},
    {"negative grade becomes 0", "califica", {5, 0, 0, 0}, -1, false, {}, {}, {0, 0, 0, 0}, true},
    {"a grade clears the type and disables the column", "califica", {0, 1, 0, 0}, 7, false, {}, {}, {7, 0, 0, 0},
     false},
    {"grade 0 typed over 8 enables the column", "califica", {8, 0, 0, 0}, 0, false, {}, {}, {0, 0, 0, 0}, true},
    {"tabbing through a grade keeps the type", "califica", {0, 1, 0, 0}, 0, false, {}, {}, {0, 1, 0, 0}, true},
    {"tabbing through a grade of 8 keeps it", "califica", {8, 2, 0, 0}, 8, false, {}, {}, {8, 2, 0, 0}, false},
    {"a type other than OTRO clears the grade", "califica2", {8, 0, 0, 0}, 1, false, {}, {}, {0, 1, 0, 0}, {}},
    {"OTRO keeps the grade", "califica2", {8, 0, 0, 0}, 2, true, {}, {}, {8, 2, 0, 0}, {}},
    {"tabbing through a type keeps the grade", "califica2", {8, 1, 0, 0}, 1, false, {}, {}, {8, 1, 0, 0}, {}},
    {"month 13 becomes 0", "mesasigna", {0, 0, 5, 2010}, 13, false, {}, kGraduation, {0, 0, 0, 2010}, {}},
    {"month 1 stays", "mesasigna", {0, 0, 5, 2010}, 1, false, {}, kGraduation, {0, 0, 1, 2010}, {}},
    {"the graduation's own month stays", "mesasigna", {0, 0, 0, 2019}, 7, false, {}, kGraduation, {0, 0, 7, 2019},
     {}},
    {"month 0 stays and skips the graduation check", "mesasigna", {0, 0, 5, 2020}, 0, false, {}, kGraduation,
     {0, 0, 0, 2020}, {}},
    {"month after graduation takes the graduation's", "mesasigna", {0, 0, 0, 2020}, 12, false, {}, kGraduation,
     {0, 0, 7, 2019}, {}},
    {"month without graduation date stays", "mesasigna", {0, 0, 0, 2020}, 12, false, {}, {}, {0, 0, 12, 2020}, {}},
    {"month with year 0 stays", "mesasigna", {0, 0, 0, 0}, 7, false, {}, kGraduation, {0, 0, 7, 0}, {}},
    {"tabbing through a month after graduation takes the graduation's", "mesasigna", {0, 0, 12, 2020}, 12, false,
     {}, kGraduation, {0, 0, 7, 2019}, {}},
    {"tabbing through a month before graduation leaves it", "mesasigna", {0, 0, 12, 2018}, 12, false, {},
     kGraduation, {0, 0, 12, 2018}, {}},
    {"year before birth becomes 0", "anoasigna", {0, 0, 3, 0}, 1990, false, kBirth, {}, {0, 0, 3, 0}, {}},
    {"the year of birth stays", "anoasigna", {0, 0, 3, 0}, 1995, false, kBirth, {}, {0, 0, 3, 1995}, {}},
    {"year without birth date stays", "anoasigna", {0, 0, 3, 0}, 1990, false, {}, {}, {0, 0, 3, 1990}, {}},
    {"year after graduation takes the graduation's", "anoasigna", {0, 0, 12, 0}, 2020, false, kBirth, kGraduation,
     {0, 0, 7, 2019}, {}},
    {"year at graduation month stays", "anoasigna", {0, 0, 7, 0}, 2019, false, kBirth, kGraduation, {0, 0, 7, 2019}, {}},
    {"tabbing through a year after graduation takes the graduation's", "anoasigna", {0, 0, 12, 2020}, 2020, false,
     kBirth, kGraduation, {0, 0, 7, 2019}, {}},
};

class GridRuleTest : public ::testing::TestWithParam<Case> {};

TEST_P(GridRuleTest, LeavesTheRowAsAClerkExpects) {
  const Case& c = GetParam();
  const Record before = rowOf(c.before);
  const QString column = c.column;
  // CellOutcome starts from the row as it was, and each branch replaces it. The last branch takes
  // every other name, so a rule for a further column needs its own branch before it.
  CellOutcome out(before);
  if (column == "califica")
    out = grid_rules::gradeLeft(before, c.typed);
  else if (column == "califica2")
    out = grid_rules::gradeTypeLeft(before, qint64(c.typed), c.otro);
  else if (column == "mesasigna")
    out = grid_rules::monthLeft(before, qint64(c.typed), c.graduation);
  else
    out = grid_rules::yearLeft(before, qint64(c.typed), c.birth, c.graduation);
  EXPECT_DOUBLE_EQ(out.row.number("califica"), c.after.grade);
  EXPECT_EQ(out.row.integer("califica2"), c.after.type);
  EXPECT_EQ(out.row.integer("mesasigna"), c.after.month);
  EXPECT_EQ(out.row.integer("anoasigna"), c.after.year);
  // Compares optionals: an empty expectation matches only an outcome that leaves the column's
  // state unset, not one that says false.
  EXPECT_EQ(out.gradeTypeColumnEnabled, c.typeColumnEnabled);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridRuleTest, ::testing::ValuesIn(kCases));

TEST(TranscriptTables, EachYearPageNamesItsYear) {
  // The two functions must stay inverse for years 1 to 7; 0 is the answer for a name that is no
  // year page.
  for (int year = 1; year <= 7; ++year) EXPECT_EQ(transcript_tables::yearOfPage(transcript_tables::pageName(year)), year);
  EXPECT_EQ(transcript_tables::yearOfPage("otra"), 0);
}

// Blanks in front are skipped and further words may follow, but the empty entry and the dashes are
// not OTRO.
TEST(GridRules, OtroIsAnEntryBeginningWithIt) {
  EXPECT_TRUE(grid_rules::isOtro("OTRO"));
  EXPECT_TRUE(grid_rules::isOtro("  OTRO TIPO "));
  EXPECT_FALSE(grid_rules::isOtro("----"));
  EXPECT_FALSE(grid_rules::isOtro(""));
}

Record graded(double grade) {
  Record r(transcript_tables::yearRow());
  r.set("califica", grade);
  return r;
}

// A grade of 0 means not graded and is left out of the divisor as well: 10, 10, 0 gives 20 / 2 =
// 10.00, not 6.67. With nothing graded the result is 0 rather than a division by zero.
TEST(TranscriptAverage, CountsOnlyGradesAboveZeroAndRoundsHalfCentsUp) {
  struct {
    QList<double> grades;
    double average;
  } cases[] = {
      {{7, 8, 8, 6.5, 0, 0}, 7.38},  // 29.50 / 4 = 7.375
      {{6.01, 6.00}, 6.01},          // 6.005: a binary fraction would round it down
      {{1.00, 1.01}, 1.01},          // 1.005 likewise
      {{7, 7, 8}, 7.33},
      {{0, 0}, 0.0},
      {{}, 0.0},
      {{10, 10, 0}, 10.0},
      {{0.01, 0}, 0.01},  // the least grade counts
  };
  for (const auto& c : cases) {
    QList<Record> lines;
    for (double g : c.grades) lines.append(graded(g));
    EXPECT_DOUBLE_EQ(transcriptAverage(lines), c.average) << c.grades.size() << " grades";
  }
}

}  // namespace
