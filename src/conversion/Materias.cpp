/*
 * Rebuilds materias from asignaturas and then copies its codes into the programs' counters, so
 * deriveMaterias() must run first.
 */
#include "conversion/Materias.h"

#include "store/Database.h"

namespace cal {

void deriveMaterias(Database& db) {
  Database::Transaction tx(db);
  if (!db.tableExists("materias")) db.createTable(schema::materias());
  db.exec("DELETE FROM materias");
  // A program with subject codes 1, 2 and 5 gets one row with codigo 5.
  db.exec(
      "INSERT INTO materias (cue, anexo, carrera, codigo) "
      "SELECT cue, anexo, carrera, max(codigo) FROM asignaturas GROUP BY cue, anexo, carrera ORDER BY min(rowid)");
  tx.commit();
}

void resetSubjectCounters(Database& db) {
  Database::Transaction tx(db);
  // The first program of each key takes the counter, as the key is unique.
  db.exec(
      "UPDATE carreras SET materia = (SELECT m.codigo FROM materias m WHERE m.cue = carreras.cue AND "
      "m.anexo = carreras.anexo AND m.carrera = carreras.codigo ORDER BY m.rowid LIMIT 1) "
      "WHERE EXISTS (SELECT 1 FROM materias m WHERE m.cue = carreras.cue AND m.anexo = carreras.anexo AND "
      "m.carrera = carreras.codigo)");
  tx.commit();
}

}  // namespace cal
