/*
 * Runs runCatalogueFixUps over small catalogues and compares the whole table afterwards. Each case
 * gets its own install, so no entries carry over. The rows are read back in stored order, so what
 * the fix-ups add comes after what was there, and the order of the additions is checked too.
 */
#include <gtest/gtest.h>

#include "conversion/CatalogueFixUps.h"
#include "conversion/PreviousFixture.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(CatalogueFixUps, OtroShortTextsAndFillers) {
  struct Entry {
    const char* cue;
    int code;
    const char* text;
  };
  struct Case {
    const char* name;
    // The cues that get an establecimientos row. before may name others: cue 3 in the last case
    // has none and so gets no OTRO.
    QStringList establishments;
    const char* table;
    QList<Entry> before;
    QStringList after;  // cue|codigo|descrip (and descrip2 for the grid), stored order
  };
  // In the last case the OTRO entries are written before the fillers. Cue 1 has 1, 2 and 4, so
  // OTRO takes 5 and a filler takes 3; cue 2 has 1, 2 and 6, so OTRO takes 7 and the gap from 3 to
  // 5 gets a single filler at 3.
  const QList<Case> cases = {
      {"an OTRO already there stays alone",
       {"1"},
       "condicion",
       {{"1", 1, "REGULAR"}, {"1", 2, "LIBRE"}, {"1", 3, "OTRO"}},
       {"1|1|REGULAR", "1|2|LIBRE", "1|3|OTRO"}},
      {"OTRO after the highest code; a text beginning with OTRO counts",
       {"1", "2"},
       "condicion",
       {{"1", 1, "REGULAR"}, {"1", 2, "LIBRE"}, {"1", 3, "EQUIV."}, {"1", 4, "SAB.ADQ."}, {"2", 1, "OTROS TIPOS"}},
       {"1|1|REGULAR", "1|2|LIBRE", "1|3|EQUIV.", "1|4|SAB.ADQ.", "2|1|OTROS TIPOS", "1|5|OTRO"}},
      {"an establishment without entries gets OTRO with code 1", {"1"}, "tipodoc", {}, {"1|1|OTRO"}},
      {"a blank short text takes the first 10 characters",
       {"1"},
       "grillaestable",
       {{"1", 1, "EN ESTE ESTABLECIMIENTO"}},
       {"1|1|EN ESTE ESTABLECIMIENTO|EN ESTE ES", "1|2|OTRO|OTRO"}},
      {"grade type OTRO only where some establishment has grade types",
       {"1", "2"},
       "tipocali",
       {{"1", 1, "OTRO"}, {"1", 2, "APROBADO"}},
       {"1|1|OTRO", "1|2|APROBADO", "2|1|OTRO"}},
      {"no grade types anywhere: no OTRO either", {"1", "2"}, "tipocali", {}, {}},
      {"one filler per gap, none below the lowest code nor between establishments",
       {"1", "2"},
       "tipodoc",
       {{"1", 1, "A"},
        {"1", 2, "B"},
        {"1", 4, "C"},
        {"2", 1, "A"},
        {"2", 2, "B"},
        {"2", 6, "C"},
        {"3", 9, "A"},
        {"3", 10, "B"}},
       {"1|1|A", "1|2|B", "1|4|C", "2|1|A", "2|2|B", "2|6|C", "3|9|A", "3|10|B", "1|5|OTRO", "2|7|OTRO", "1|3|----",
        "2|3|----"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempInstall m;
    Database& db = m.setUp();
    for (const QString& cue : c.establishments) m.insert("establecimientos", {{"cue", cue}, {"anexo", "00"}});
    for (const Entry& e : c.before)
      m.insert(c.table, {{"cue", e.cue}, {"anexo", "00"}, {"codigo", e.code}, {"descrip", QString::fromUtf8(e.text)}});

    runCatalogueFixUps(db, [](const QString&) {});

    const QString grid = QString(c.table) == "grillaestable" ? " || '|' || descrip2" : "";
    EXPECT_EQ(
        test::dump(
            db, QString("SELECT cue || '|' || codigo || '|' || descrip%1 FROM %2 ORDER BY rowid").arg(grid, c.table)),
        c.after);
    // Fillers must have an entry date and must not be the default.
    EXPECT_EQ(db.count(c.table, "descrip = '----' AND (elegir <> 0 OR fechalta IS NULL)"), 0);
  }
}
