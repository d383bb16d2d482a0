#include <gtest/gtest.h>

#include "store/EstablishmentKey.h"
#include "support/TempInstall.h"

using namespace cal;

// The condition picks the rows of its own establishment only, behind a table
// alias or not, and the values of the conditions written after it follow the
// key's two: another annex of the same cue, or another cue with the same
// annex, is never taken for it.
TEST(EstablishmentKey, PicksTheRowsOfItsOwnEstablishmentOnly) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QList<QPair<QString, QString>> stored = {
      {"1234567", "00"}, {"1234567", "01"}, {"7654321", "00"}, {"1234567", "00"}, {"0123456", "00"}};
  qint64 program = 0;
  for (const auto& [cue, anexo] : stored) m.insert("carreras", {{"cue", cue}, {"anexo", anexo}, {"codigo", ++program}});

  const EstablishmentKey key{"1234567", "00"};
  EXPECT_EQ(db.count("carreras", key.where(), key.params()), 2);
  EXPECT_EQ(db.count("carreras", key.where() + " AND codigo = ?", key.params({4})), 1);
  EXPECT_EQ(db.count("carreras", key.where() + " AND codigo = ?", key.params({2})), 0);
  const auto rows = db.rows("SELECT c.codigo FROM carreras c JOIN carreras o ON o.codigo = c.codigo WHERE " +
                                key.where("c") + " AND o.codigo > ? ORDER BY c.codigo",
                            key.params({1}));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toLongLong(), 4);
  EXPECT_EQ(db.count("carreras", key.where(), EstablishmentKey{"7654321", "01"}.params()), 0);
}
