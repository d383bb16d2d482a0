/*
 * Checks a whole backup folder on construction and afterwards answers from what it noted. For each
 * expected file it finds the path, reads the field names and the record count, and compares the
 * names with fieldsTaken; the first fault throws, so an object that exists has an entry for every
 * file. The rows themselves are read only by rowsAs, which opens the file anew on each call.
 */
#include "backup/BackupReader.h"

#include <QDir>

#include "backup/BackupFiles.h"
#include "platform/DbfReader.h"
#include "platform/Error.h"
#include "store/Schema.h"

namespace cal::backup {
namespace {

// The file of that name whatever the case of its letters: folders copied from
// another system may say "ALUMNOS.DBF" or "alumnos.dbf".
QString findFile(const QDir& dir, const QString& name) {
  // Should two names differ only in case, the first one listed is used. An empty result is what
  // the constructor reports as a missing file.
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

}  // namespace

QStringList BackupReader::fieldsTaken(const QString& table) {
  // Four tables need only the fields listed here; any other table needs every field of its schema.
  // Names must be in lower case, since the constructor lowers the file's names before comparing.
  if (table == "establecimientos")
    return {"cue",       "anexo",      "normativa", "descripcio", "domicilio", "ciudad",    "provincia",
            "cartera",   "area",       "copost",    "gestion",    "turnos",    "situacion", "pagina",
            "mailinstu", "maildirec",  "director",  "secretario", "telefono",  "celular",   "pcs",
            "laser",     "ink",        "intbanda",  "intele",     "serie",     "planillas", "desde",
            "hasta",     "fundire",    "terdire",   "funsecre",   "tersecre"};
  if (table == "alumnos")
    return {"cue",       "anexo",    "apellido",  "nombres",   "tipodoc",  "documento", "lugarnac",  "fechanac",
            "promedio",  "observacio", "fechagre", "libromatr", "copia",   "foliolibr", "fechaotor", "carrera",
            "acta",      "fechalta", "cerrado",   "fechacerr", "validacion", "nrotitulo", "impreso", "fechaimpr"};
  if (table == "carreras")
    return {"cue",        "anexo",      "tipotitulo", "codigo",  "descripci1", "descripci2",
            "normaprob",  "normaratif", "nroinscrip", "valideznac", "materia", "fechalta"};
  if (table == "analitico")
    return {"cue",      "anexo",     "tipodoc",   "documento", "ano",       "carrera",    "asigna",  "califica",
            "califica2", "condicion", "mesasigna", "anoasigna", "establecim", "fechalta", "descripcio"};
  return schema::table(table).fieldNames();
}

BackupReader::BackupReader(const QString& folder) : folder_(folder) {
  const QDir dir(folder);
  const QString where = QDir::toNativeSeparators(folder);
  for (const BackupFile& f : backupFiles()) {
    const QString name = fileName(f);
    const QString path = findFile(dir, name);
    if (path.isEmpty()) throw Error(QString("Falta el archivo %1 en la carpeta %2").arg(name, where));
    QStringList present;
    quint32 count = 0;
    try {
      // The header and the size are checked here; the rows are read when restored.
      dbf::Reader in(path);
      for (const dbf::Field& field : in.fields()) present.append(field.name.toLower());
      count = in.count();
    } catch (const Error&) {
      // The reader's own error is replaced by one that names both file and folder.
      throw Error(QString("El archivo %1 de la carpeta %2 está dañado o no se puede leer").arg(name, where));
    }
    // Checked outside the try block, so that a missing field is not reported as a damaged file.
    for (const QString& needed : fieldsTaken(f.table))
      if (!present.contains(needed))
        throw Error(QString("Al archivo %1 de la carpeta %2 le falta el campo %3").arg(name, where, needed));
    // The key is the bare name from the list, not the name found on disk: "ALUMNOS" is known,
    // "alumnos" is not.
    files_.insert(f.file, {path, count});
  }
}

const BackupReader::Checked& BackupReader::checked(const QString& name) const {
  auto it = files_.constFind(name);
  if (it == files_.constEnd()) throw Error("Archivo de resguardo desconocido: " + name);
  return *it;
}

QString BackupReader::path(const QString& name) const { return checked(name).path; }

quint32 BackupReader::count(const QString& name) const { return checked(name).count; }

QList<Record> BackupReader::rowsAs(const QString& name, const schema::Table& def) const {
  dbf::Reader in(path(name));
  // Worked out once, before the rows: if the file's field 3 is field 5 of def, the pair is {5, 3}.
  // File fields that def lacks are skipped, and def fields absent from the file keep what a new
  // record holds.
  QList<QPair<int, int>> map;  // record index, file index
  for (int i = 0; i < in.fields().size(); ++i)
    if (def.has(in.fields()[i].name.toLower())) map.append({def.indexOf(in.fields()[i].name.toLower()), i});
  QList<Record> out;
  QVariantList values;
  while (in.next(values)) {
    Record r(def);
    // QList's value() yields a null variant when a row has fewer values than the header has
    // fields.
    for (const auto& [to, from] : map) r.setAt(to, values.value(from));
    out.append(r);
  }
  return out;
}

}  // namespace cal::backup
