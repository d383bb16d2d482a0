/*
 * Checks that adding an establishment and seeding its catalogues succeed or fail as one step, by
 * making a trigger refuse the last catalogue.
 */
#include <gtest/gtest.h>

#include "establishments/Establishments.h"
#include "platform/Error.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(Establishments, AFailureWhileSeedingTheCataloguesLeavesNoEstablishment) {
  test::TempInstall m;
  Database& db = m.setUp();
  // The last catalogue seeded refuses its rows, after the row and the other
  // catalogues are written.
  db.exec("CREATE TRIGGER refuse_seed BEFORE INSERT ON tipocali BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Record typed(schema::table("establecimientos"));
  typed.set("cue", "1234567");
  typed.set("anexo", "00");
  typed.set("descripcio", "ESCUELA");
  EXPECT_THROW(Establishments(db).add(typed), Error);
  for (const char* table : {"establecimientos", "condicion", "grillaestable", "tipodoc", "tipocali"})
    EXPECT_EQ(db.count(table), 0) << table;

  db.exec("DROP TRIGGER refuse_seed");
  // The same record is added again: a row left by the failed attempt would hold the key 1234567-00
  // and keep this from being Done.
  EXPECT_EQ(Establishments(db).add(typed), Establishments::Saved::Done) << "nothing half-stored stands in the way";
  EXPECT_EQ(db.count("tipocali"), 2);
}
