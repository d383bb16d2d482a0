/*
 * Pairs each backup file with its stored table and gives the layout of the student file. Writing
 * and checking both walk this list, so a new pair affects both.
 */
#include "backup/BackupFiles.h"

#include "store/Schema.h"
#include "store/TableFiles.h"

namespace cal::backup {

const QList<BackupFile>& backupFiles() {
  static const QList<BackupFile> files{
      {"ALUMNOS", "alumnos"},         {"ESTABLECIMIENTOS", "establecimientos"},
      {"CARRERAS", "carreras"},       {"ASIGNATURAS", "asignaturas"},
      {"ANALITICOS", "analitico"},    {"CONDICION", "condicion"},
      {"COPIAS", "copias"},           {"GESTION", "gestion"},
      {"GRILLAESTABLE", "grillaestable"}, {"IMPRESIONES", "impresiones"},
      {"MARGENES", "margenes"},       {"PROVINCIAS", "provincias"},
      {"SITUINMU", "situinmu"},       {"TIPOCALI", "tipocali"},
      {"TIPODOC", "tipodoc"},         {"MATERIAS", "materias"},
      {"TIPOTITU", "tipotitu"},       {"TURNOS", "turnos"},
  };
  return files;
}

QString fileName(const BackupFile& f) { return f.file + ".dbf"; }

QList<dbf::Field> studentFileFields() {
  // The order of the added fields must match the values writeStudents passes: eachListedStudent
  // ends its row with three texts, and a false for the tick follows.
  QList<dbf::Field> out = dbfFields(schema::table("alumnos"));
  out.append({"destipo", 'C', 20, 0});
  out.append({"descripci1", 'C', 240, 0});
  out.append({"descripci2", 'C', 32, 0});
  out.append({"verif", 'L', 1, 0});
  return out;
}

}  // namespace cal::backup
