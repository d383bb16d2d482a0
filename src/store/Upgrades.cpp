/*
 * Moves the database forward by the marker's row count, which is read again before the second
 * step, so a count of 0 passes through both steps in one call.
 */
#include "store/Upgrades.h"

#include "store/Database.h"
#include "store/Marker.h"
#include "store/Materias.h"

namespace cal {

void applyUpgradeSteps(Database& db) {
  if (marker::rows() == 0) {
    deriveMaterias(db);
    resetSubjectCounters(db);
    marker::appendRow();
  }
  if (marker::rows() == 1) {
    // The column may already exist when an earlier run committed it but did not append the marker
    // row; then only the row is added.
    if (!db.hasColumn("establecimientos", "cupon")) {
      Database::Transaction tx(db);
      db.exec("ALTER TABLE establecimientos ADD COLUMN cupon INTEGER NOT NULL DEFAULT 0");
      db.exec("UPDATE establecimientos SET cupon = 1");
      tx.commit();
    }
    marker::appendRow();
  }
}

}  // namespace cal
