/*
 * Runs the same SQL texts again after a table was rebuilt, after a failure and among many other
 * texts, to check that a kept statement gives current results and leaves no lock behind.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "support/TempInstall.h"

using namespace cal;

// Statements are kept prepared by their text; these are the ways keeping them
// could go wrong.
TEST(StatementReuse, ATableMadeAnewIsReadWithItsNewColumns) {
  test::TempInstall m;
  Database& db = m.setUp();
  db.exec("CREATE TABLE work.wscratch (a TEXT)");
  db.exec("INSERT INTO work.wscratch VALUES ('x')");
  EXPECT_EQ(db.rows("SELECT * FROM work.wscratch").value(0).size(), 1);
  db.dropTable("work.wscratch");
  db.exec("CREATE TABLE work.wscratch (a TEXT, b INTEGER, c TEXT)");
  db.exec("INSERT INTO work.wscratch VALUES ('y', 2, 'z')");
  // This is the same text as the query above, prepared when the table had one column; it must now
  // return all three.
  const auto rows = db.rows("SELECT * FROM work.wscratch");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0], (QVariantList{"y", qint64(2), "z"}));
}

TEST(StatementReuse, AFailedStatementRunsAgainAndHoldsNothing) {
  test::TempInstall m;
  Database& db = m.setUp();
  m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}});
  // The refused insert has the same columns as the good one after it, so the same text may well be
  // run again right after its failure.
  EXPECT_THROW(m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}}), Error);
  m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 2}});
  EXPECT_EQ(db.count("carreras"), 2);
  // A statement left running would make these fail with a locked table.
  db.createTable(schema::table("carreras"), "wcarreras", "work");
  db.dropTable("work.wcarreras");
  db.exec("DROP TABLE carreras");
  EXPECT_FALSE(db.tableExists("carreras"));
}

TEST(StatementReuse, ManyDifferentTextsKeepWorking) {
  test::TempInstall m;
  Database& db = m.setUp();
  // The second round repeats all 600 texts with 1 bound instead of 0. For k = 5 it must give 6; a
  // leftover binding would give 5.
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 600; ++k)
      ASSERT_EQ(db.scalar(QString("SELECT ? + %1").arg(k), {round}).toLongLong(), k + round);
}
