#include "conversion/Upgrades.h"

#include <QDir>

#include "platform/Paths.h"
#include "store/Database.h"
#include "store/Marker.h"
#include "conversion/Materias.h"

namespace cal {

std::optional<Message> applyUpgradeSteps(Database& db) {
  std::optional<Message> notice;
  if (marker::damaged()) {
    // Step 1 adds cupon; a database that has it needs neither step again.
    // Without it, step 0 is safe to repeat, so both are made.
    marker::rebuild(db.hasColumn("establecimientos", "cupon") ? 2 : 0);
    notice = Message{"El archivo " + QDir::toNativeSeparators(paths::markerFile()) +
                         " estaba dañado y se rehízo según la base de datos. No se perdió ningún dato.",
                     box::Information, "Marca de Instalación"};
  }
  // Both steps are safe to make again, so a start cut short between them
  // makes them both again: one commit and one write of the marker for both.
  const int done = marker::rows();
  if (done == 0) {
    Database::Transaction tx(db);
    deriveMaterias(db);
    resetSubjectCounters(db);
    tx.commit();
  }
  if (done <= 1 && !db.hasColumn("establecimientos", "cupon")) {
    Database::Transaction tx(db);
    db.exec("ALTER TABLE establecimientos ADD COLUMN cupon INTEGER NOT NULL DEFAULT 0");
    db.exec("UPDATE establecimientos SET cupon = 1");
    tx.commit();
  }
  if (done < 2) marker::rebuild(2);
  // The look-ups by compared document came after both steps and count as
  // none: any database without them gets them, once.
  for (const schema::Table& def : schema::storedTables()) db.createLookups(def);
  return notice;
}

}  // namespace cal
