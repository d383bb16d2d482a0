#include <gtest/gtest.h>

#include "store/CodeSet.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

// A code column as the stored tables have it (a whole number column) holds
// numbers, reals that are not whole, texts and NULL; a row's code is in the
// set exactly when SQL's IN finds it among the catalogue's.
TEST(CodeSet, FindsACodeExactlyWhenSqlsInFindsIt) {
  test::TempInstall install;
  install.setUp();
  Database& db = install.db();
  db.exec("CREATE TEMP TABLE codes (codigo INTEGER NOT NULL DEFAULT 0, cue TEXT)");
  db.exec("CREATE TEMP TABLE coded (v INTEGER)");
  // Small codes and large ones, on both sides of where the set keeps them apart.
  const QVariantList codes{1, 7, 2.5, "x", " 1", "01", 1.0, "", 0.1, -3, 4095, 4096, 123456789};
  const QVariantList values{1,    2,    7,    -3,         2.5,  2.50, 2.25, "x", "X", " 1", "1",
                            "01", "1.0", 1.0, 0.1, 0.1000000000000001, "",  " ", QVariant(), 0, 4094, 4095,
                            4096, 4097, 123456789, -4096};
  for (const QVariant& c : codes) db.exec("INSERT INTO temp.codes (codigo, cue) VALUES (?, 'a')", {c});
  db.exec("INSERT INTO temp.codes (codigo, cue) VALUES (99, 'b')");
  for (const QVariant& v : values) db.exec("INSERT INTO temp.coded VALUES (?)", {v});
  const CodeSet set(db, "SELECT codigo FROM temp.codes WHERE cue = ?", {"a"});
  int found = 0, rows = 0;
  db.eachStoredRow("SELECT v, v IN (SELECT codigo FROM temp.codes WHERE cue = 'a'), typeof(v) FROM temp.coded ORDER BY rowid",
                   {}, [&](const StoredRow& row) {
                     const bool inSql = row.integer(1) == 1;
                     EXPECT_EQ(set.contains(row, 0), inSql)
                         << "row " << rows << ": " << row.value(0).toString().toStdString() << " ("
                         << QString::fromUtf8(row.text(2)).toStdString() << ")";
                     found += inSql;
                     ++rows;
                   });
  EXPECT_EQ(rows, values.size());
  EXPECT_GE(found, 6);
}

}  // namespace
