/*
 * Checks how print margins are stored and converted. Row 1 of margenes holds the defaults and row
 * 2 the user's own; current() prefers row 2, falls back to row 1, and gives zero margins when both
 * are missing.
 */
#include <gtest/gtest.h>

#include "printing/PrintMargins.h"
#include "store/Database.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

PrintMargins margins(std::array<double, 8> v) {
  PrintMargins m;
  m.values = v;
  return m;
}

// Top and left pairs for pages 1 to 4, in centimetres. At 1440 twips per 2.54 cm, page 1 has a top
// of 5.6 cm = 3174.80 twips and a left of 1.9 cm = 1077.17.
const PrintMargins kDefaults = margins({5.6, 1.9, 1.4, 1.9, 5.6, 0.6, 1.4, 0});

}  // namespace

TEST(PrintMargins, DefaultsUntilTheUserStoresHisOwn) {
  test::TempInstall machine;
  Database& db = machine.setUp();
  EXPECT_EQ(PrintMargins::defaults(db), kDefaults);
  EXPECT_EQ(PrintMargins::current(db), kDefaults);
  // Reading the margins falls back to the defaults without creating the user's row.
  EXPECT_EQ(db.count("margenes", "codigo = ?", {2}), 0);

  PrintMargins mine = kDefaults;
  mine.setTop(1, 6);
  PrintMargins::store(db, mine);
  EXPECT_EQ(PrintMargins::current(db), mine);
  EXPECT_EQ(db.scalar("SELECT descrip FROM margenes WHERE codigo = 2").toString(), "Usuario");

  // Later stores replace the row, even with the defaults themselves.
  mine.setLeft(4, 0.25);
  PrintMargins::store(db, mine);
  EXPECT_EQ(PrintMargins::current(db), mine);
  // Storing values equal to the defaults keeps row 2 rather than deleting it, so the count stays
  // at 1.
  PrintMargins::store(db, kDefaults);
  EXPECT_EQ(PrintMargins::current(db), kDefaults);
  EXPECT_EQ(db.count("margenes", "codigo = ?", {2}), 1);
  EXPECT_EQ(PrintMargins::defaults(db), kDefaults);  // row 1 never changes
}

TEST(PrintMargins, ATableWithoutItsRows) {
  test::TempInstall machine;
  Database& db = machine.setUp();
  db.exec("DELETE FROM margenes");
  EXPECT_EQ(PrintMargins::defaults(db), PrintMargins());
  EXPECT_EQ(PrintMargins::current(db), PrintMargins());
  // Without row 1 the user's row still shows.
  const PrintMargins mine = margins({1, 2, 3, 4, 5, 6, 7, 8});
  PrintMargins::store(db, mine);
  EXPECT_EQ(PrintMargins::defaults(db), PrintMargins());
  EXPECT_EQ(PrintMargins::current(db), mine);
}

TEST(PrintMargins, PagesInTwips) {
  const struct {
    int page;
    double leftTwips, topTwips;
  } cases[] = {{1, 1077.17, 3174.80}, {2, 1077.17, 793.70}, {3, 340.16, 3174.80}, {4, 0, 793.70}};
  for (const auto& c : cases) {
    EXPECT_NEAR(kDefaults.forPage(c.page).leftTwips, c.leftTwips, 0.005) << c.page;
    EXPECT_NEAR(kDefaults.forPage(c.page).topTwips, c.topTwips, 0.005) << c.page;
  }
}
