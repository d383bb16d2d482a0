/*
 * Makes the clearing of other defaults fail through a database trigger, for every catalogue in
 * turn, then tries an add and a modify and reads the table back to see that neither left a trace.
 */
#include <gtest/gtest.h>

#include "catalogues/CatalogueEntries.h"
#include "platform/Error.h"
#include "support/TempInstall.h"

using namespace cal;

// A new or changed default entry and the clearing of the other defaults are
// one step: when the clearing fails, the entry is not stored either.
TEST(CatalogueEntries, AFailureWhileClearingTheOtherDefaultsLeavesTheEntryAsItWas) {
  for (const Catalogue& c : catalogues::all()) {
    SCOPED_TRACE(c.table.toStdString());
    test::TempInstall m;
    Database& db = m.setUp();
    for (int code : {1, 2}) {
      QVariantMap v{{"cue", "1234567"}, {"anexo", "00"}, {"codigo", code}, {"descrip", QString("ENTRADA %1").arg(code)},
                    {"elegir", code == 1 ? 1 : 0}};
      if (c.hasSecondText()) v.insert("descrip2", "IMPRESO");
      m.insert(c.table, v);
    }
    // The trigger stops only updates that set elegir to 0. Adding a default, or ticking entry 2,
    // writes a 1 and passes; clearing entry 1 does not.
    db.exec(QString("CREATE TRIGGER refuse_clear BEFORE UPDATE OF elegir ON \"%1\" WHEN NEW.elegir = 0 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(c.table));
    CatalogueEntries entries(db, c, "1234567", "00");

    Record added(c.def());
    added.set("descrip", "NUEVA");
    if (c.hasSecondText()) added.set("descrip2", "NUEVA");
    added.set("elegir", 1);
    EXPECT_THROW(entries.add(added), Error);
    EXPECT_EQ(db.count(c.table), 2) << "the new entry is left out";

    Record changed = *entries.find(2);
    changed.set("descrip", "CAMBIADA");
    changed.set("elegir", 1);
    EXPECT_THROW(entries.modify(changed), Error);
    // Text and flag are read together: entry 2 must keep both its old description and its 0.
    EXPECT_EQ(db.scalar(QString("SELECT group_concat(descrip || '/' || elegir) FROM \"%1\"").arg(c.table)).toString(),
              "ENTRADA 1/1,ENTRADA 2/0");
  }
}
