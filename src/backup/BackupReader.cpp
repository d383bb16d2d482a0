#include "backup/BackupReader.h"

#include <QDir>
#include <algorithm>

#include "backup/BackupFiles.h"
#include "backup/FieldWords.h"
#include "platform/DbfReader.h"
#include "platform/Error.h"
#include "store/Schema.h"
#include "store/TableFiles.h"

namespace cal::backup {
namespace {

constexpr quint8 kCodePage1252 = 0x03;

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

QStringList BackupReader::restoreKey(const QString& table) {
  if (table == "establecimientos") return {"cue", "anexo"};
  if (table == "alumnos") return {"cue", "anexo", "tipodoc", "documento", "carrera"};
  if (table == "carreras") return {"cue", "anexo", "codigo"};
  if (table == "analitico") return {"cue", "anexo", "carrera", "tipodoc", "documento", "ano", "asigna"};
  return {};
}

QStringList BackupReader::keyFields(const QString& table) {
  QStringList out = restoreKey(table);
  if (!out.isEmpty()) return out;
  for (const schema::Tag& tag : schema::table(table).tags)
    if (tag.enforced)
      for (const QString& f : tag.fields)
        if (!out.contains(f)) out.append(f);
  return out;
}

BackupReader::BackupReader(const QString& folder) : folder_(folder) {
  const QDir dir(folder);
  const QString where = QDir::toNativeSeparators(folder);
  for (const BackupFile& f : backupFiles()) {
    const QString name = fileName(f);
    const QString path = findFile(dir, name);
    if (path.isEmpty()) throw Error(QString("Falta el archivo %1 en la carpeta %2").arg(name, where));
    QList<dbf::Field> present;
    quint32 count = 0;
    quint8 codePage = 0;
    try {
      // The header and the size are checked here; the rows are read when restored.
      dbf::Reader in(path);
      present = in.fields();
      count = in.count();
      codePage = in.codePage();
    } catch (const dbf::Damaged& e) {
      throw Error(QString("El archivo %1 de la carpeta %2 está dañado: %3").arg(name, where, e.detail()));
    } catch (const Error&) {
      throw Error(QString("El archivo %1 de la carpeta %2 está dañado o no se puede leer").arg(name, where));
    }
    // Texts are read as Windows-1252: a file in another code page would
    // come back with its accented letters changed.
    if (codePage != kCodePage1252)
      throw Error(QString("El archivo %1 de la carpeta %2 no está en la página de códigos Windows-1252")
                      .arg(name, where));
    checkFields(f, present, where);
    files_.insert(f.file, {path, count});
  }
}

void BackupReader::checkFields(const BackupFile& f, const QList<dbf::Field>& present, const QString& where) {
  // Without the fields that tell its rows apart the file is not one of that
  // table (another table's file under its name): every row would come back
  // under one empty key.
  for (const QString& key : keyFields(f.table)) {
    const bool has = std::any_of(present.begin(), present.end(), [&](const dbf::Field& p) { return p.name == key; });
    if (!has)
      throw Error(QString("El archivo %1 de la carpeta %2 no tiene el campo %3, que identifica sus filas")
                      .arg(fileName(f), where, key.toUpper()));
  }
  // A field read as another type comes back as blanks or zeros: a text read
  // as a number, a date-time read as a date. Any other field the file lacks
  // is not read at all, and takes its empty value.
  const QList<dbf::Field> ours = f.table == "alumnos" ? studentFileFields() : dbfFields(schema::table(f.table));
  QStringList read = fieldsTaken(f.table);
  if (f.table == "alumnos") read << "destipo" << "descripci1" << "descripci2";
  for (const dbf::Field& theirs : present) {
    if (!read.contains(theirs.name)) continue;
    for (const dbf::Field& own : ours) {
      if (own.name != theirs.name || holdsOurs(theirs, own)) continue;
      throw Error(QString("El archivo %1 de la carpeta %2 no tiene el campo %3 del tipo esperado: es %4 y debe ser %5")
                      .arg(fileName(f), where, theirs.name.toUpper(), fieldWords(theirs), fieldWords(own)));
    }
  }
}

const BackupReader::Checked& BackupReader::checked(const QString& name) const {
  auto it = files_.constFind(name);
  if (it == files_.constEnd()) throw Error("Archivo de resguardo desconocido: " + name);
  return *it;
}

QString BackupReader::path(const QString& name) const { return checked(name).path; }

quint32 BackupReader::count(const QString& name) const { return checked(name).count; }

QList<qint64> BackupReader::places(const QString& name) const {
  dbf::Reader in(path(name));
  QList<qint64> out;
  while (in.skip()) out.append(qint64(in.position()) - 1);
  return out;
}

QList<Record> BackupReader::rowsAs(const QString& name, const schema::Table& def, const QList<qint64>& places) const {
  dbf::Reader in(path(name));
  QList<QPair<int, int>> map;  // record index, file index
  for (int i = 0; i < in.fields().size(); ++i)
    if (def.has(in.fields()[i].name.toLower())) map.append({def.indexOf(in.fields()[i].name.toLower()), i});
  QList<Record> out;
  QVariantList values;
  for (qint64 place : places) {
    if (place < 0 || place >= qint64(in.count())) break;
    // Places follow one another but for deleted records between them.
    if (qint64(in.position()) != place) in.seek(quint32(place));
    if (!in.next(values) || qint64(in.position()) - 1 != place) break;
    Record r(def);
    for (const auto& [to, from] : map) r.setAt(to, values.value(from));
    out.append(r);
  }
  return out;
}

}  // namespace cal::backup
