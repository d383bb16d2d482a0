#include "backup/BackupQuery.h"

#include <QStringList>

#include "store/TableFiles.h"

namespace cal::backup {
namespace {

// A header is listed when its document type and its program exist in its
// own establishment; only listed headers, and what they reach, are backed up.
const char* kListed =
    "EXISTS (SELECT 1 FROM tipodoc t WHERE t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc) "
    "AND EXISTS (SELECT 1 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera)";

QString columns(const schema::Table& def, const QString& alias) {
  QStringList out;
  for (const schema::Field& f : def.fields) out.append(QString("%1.\"%2\"").arg(alias, f.name));
  return out.join(", ");
}

QString keyList(const QStringList& key, const QString& alias) {
  QStringList out;
  for (const QString& k : key) out.append(alias + "." + k);
  return out.join(", ");
}

// The transcript headers `from` gives (aliased a), each with the
// document-type text and the program's two title texts.
QString studentsFrom(const schema::Table& def, const QString& from) {
  return QString("SELECT %1, "
                 "(SELECT t.descrip FROM tipodoc t WHERE t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
                 "ORDER BY t.rowid LIMIT 1), "
                 "(SELECT c.descripci1 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo "
                 "AND c.codigo = a.carrera ORDER BY c.rowid LIMIT 1), "
                 "(SELECT c.descripci2 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo "
                 "AND c.codigo = a.carrera ORDER BY c.rowid LIMIT 1) "
                 "FROM %2")
      .arg(columns(def, "a"), from);
}

// The listed headers in the order of "ALUMNOS": surname, then names. Read
// whole, the table in stored order and sorted costs less than following the
// look-up of names row by row through the table.
QString listedStudents(const schema::Table& def) {
  return studentsFrom(def,
                      QString("alumnos a NOT INDEXED WHERE %1 ORDER BY a.apellido, a.nombres, a.rowid").arg(kListed));
}

// The rows of `table` (x) that a listed header (a) reaches through `link`,
// in key order and, within a key, in stored order: the first of each key is
// the one a backup keeps (the writer skips the others as they pass, which
// costs less than grouping them in the query). Names come from the schema only.
BackupQuery reached(const schema::Table& def, const QStringList& key, const QString& link) {
  QList<int> at;
  for (const QString& k : key) at.append(def.indexOf(k));
  return {&def,
          QString("SELECT %1 FROM %2 x WHERE EXISTS (SELECT 1 FROM alumnos a WHERE %3 AND %4) ORDER BY %5, x.rowid")
              .arg(columns(def, "x"), def.name, link, kListed, keyList(key, "x")),
          at, dbfFields(def)};
}

}  // namespace

BackupQuery backupQuery(const BackupFile& f) {
  const schema::Table& def = schema::table(f.table);
  if (f.table == "alumnos") return {&def, listedStudents(def), {}, studentFileFields()};
  if (f.table == "establecimientos") return reached(def, {"cue", "anexo"}, "a.cue = x.cue AND a.anexo = x.anexo");
  if (f.table == "carreras")
    return reached(def, {"cue", "anexo", "codigo"}, "a.cue = x.cue AND a.anexo = x.anexo AND a.carrera = x.codigo");
  if (f.table == "asignaturas")
    return reached(def, {"cue", "anexo", "carrera", "codigo"},
                   "a.cue = x.cue AND a.anexo = x.anexo AND a.carrera = x.carrera");
  if (f.table == "analitico")
    return reached(def, {"cue", "anexo", "tipodoc", "documento", "carrera", "asigna"},
                   "a.cue = x.cue AND a.anexo = x.anexo AND a.tipodoc = x.tipodoc AND a.documento = x.documento");
  return {&def, QString("SELECT %1 FROM %2 x ORDER BY x.rowid").arg(columns(def, "x"), def.name), {}, dbfFields(def)};
}

QString listedCondition() { return kListed; }

QString listedStudentsFrom(const QString& from) { return studentsFrom(schema::table("alumnos"), from); }

}  // namespace cal::backup
