#include "backup/TableBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "backup/BackupFiles.h"
#include "backup/DayFolder.h"
#include "exchange/RowTally.h"
#include "platform/DbfWriter.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"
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

// The rows of `table` (x) that a listed header (a) reaches through `link`,
// in key order and, within a key, in stored order: the first of each key is
// the one a backup keeps (writeRows skips the others as they pass, which
// costs less than grouping them in the query). Names come from the schema only.
QString reachedRows(const schema::Table& def, const QStringList& key, const QString& link) {
  return QString("SELECT %1 FROM %2 x WHERE EXISTS (SELECT 1 FROM alumnos a WHERE %3 AND %4) ORDER BY %5, x.rowid")
      .arg(columns(def, "x"), def.name, link, kListed, keyList(key, "x"));
}

// Writes the rows of `sql` (the fields of `def` in order); with `key`, only
// the first of the rows that follow one another with the same key.
void writeRows(Database& db, const schema::Table& def, const QString& sql, const QString& path, RowTally& tally,
               const QStringList& key = {}) {
  dbf::Writer out(path, dbfFields(def));
  QList<int> keyAt;
  for (const QString& k : key) keyAt.append(def.indexOf(k));
  QVariantList last;
  Record r(def);
  db.eachRow(sql, {}, [&](const QVariantList& row) {
    tally.add();
    if (!keyAt.isEmpty()) {
      QVariantList now;
      for (int i : keyAt) now.append(row[i]);
      if (now == last) return;
      last = std::move(now);
    }
    for (int i = 0; i < def.fields.size(); ++i) r.setAt(i, row[i]);
    out.add(r.values());
  });
  out.finish();
}

void writeStudents(Database& db, const QString& path, RowTally& tally) {
  dbf::Writer out(path, studentFileFields());
  eachListedStudent(db, [&](const QVariantList& row) {
    QVariantList values = row;
    values.append(false);
    out.add(values);
    tally.add();
  });
  out.finish();
}

void writeReached(Database& db, const schema::Table& def, const QStringList& key, const QString& link,
                  const QString& path, RowTally& tally) {
  writeRows(db, def, reachedRows(def, key, link), path, tally, key);
}

void writeTable(Database& db, const BackupFile& f, const QString& path, RowTally& tally) {
  const schema::Table& def = schema::table(f.table);
  if (f.table == "alumnos")
    writeStudents(db, path, tally);
  else if (f.table == "establecimientos")
    writeReached(db, def, {"cue", "anexo"}, "a.cue = x.cue AND a.anexo = x.anexo", path, tally);
  else if (f.table == "carreras")
    writeReached(db, def, {"cue", "anexo", "codigo"}, "a.cue = x.cue AND a.anexo = x.anexo AND a.carrera = x.codigo",
                 path, tally);
  else if (f.table == "asignaturas")
    writeReached(db, def, {"cue", "anexo", "carrera", "codigo"},
                 "a.cue = x.cue AND a.anexo = x.anexo AND a.carrera = x.carrera", path, tally);
  else if (f.table == "analitico")
    writeReached(db, def, {"cue", "anexo", "tipodoc", "documento", "carrera", "asigna"},
                 "a.cue = x.cue AND a.anexo = x.anexo AND a.tipodoc = x.tipodoc AND a.documento = x.documento", path,
                 tally);
  else
    writeRows(db, def, QString("SELECT %1 FROM %2 x ORDER BY x.rowid").arg(columns(def, "x"), def.name), path, tally);
}

// Writes into `writing`, removed again unless the files are complete.
QString writeBeside(Database& db, const QString& writing, RowTally& tally, const std::function<void()>& extra) {
  QDir(writing).removeRecursively();
  try {
    writeBackupFiles(db, writing, &tally);
    if (extra) extra();
  } catch (...) {
    QDir(writing).removeRecursively();
    throw;
  }
  return writing;
}

}  // namespace

namespace {
// The listed transcript headers `from` gives (its rows aliased a), in its order.
void eachStudentFrom(Database& db, const QString& from, const QVariantList& params,
                     const std::function<void(const QVariantList& row)>& each) {
  const schema::Table& def = schema::table("alumnos");
  const QString sql =
      QString("SELECT %1, "
              "(SELECT t.descrip FROM tipodoc t WHERE t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
              "ORDER BY t.rowid LIMIT 1), "
              "(SELECT c.descripci1 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo "
              "AND c.codigo = a.carrera ORDER BY c.rowid LIMIT 1), "
              "(SELECT c.descripci2 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo "
              "AND c.codigo = a.carrera ORDER BY c.rowid LIMIT 1) "
              "FROM %2")
          .arg(columns(def, "a"), from);
  Record r(def);
  const int n = int(def.fields.size());
  db.eachRow(sql, params, [&](const QVariantList& row) {
    for (int i = 0; i < n; ++i) r.setAt(i, row[i]);
    QVariantList values = r.values();
    for (int i = n; i < n + 3; ++i) values.append(row[i].toString());
    each(values);
  });
}
const char* kByName = "a.apellido, a.nombres, a.rowid";
}  // namespace

void eachListedStudent(Database& db, const std::function<void(const QVariantList& row)>& each) {
  eachStudentFrom(db, QString("alumnos a WHERE %1 ORDER BY %2").arg(kListed, kByName), {}, each);
}

QList<qint64> listedStudentKeys(Database& db) {
  QList<qint64> out;
  db.eachRow(QString("SELECT a.rowid FROM alumnos a WHERE %1 ORDER BY %2").arg(kListed, kByName), {},
             [&](const QVariantList& row) { out.append(row[0].toLongLong()); });
  return out;
}

void eachListedStudent(Database& db, const QList<qint64>& keys,
                       const std::function<void(const QVariantList& row)>& each) {
  QJsonArray list;
  for (qint64 k : keys) list.append(k);
  eachStudentFrom(db, "json_each(?) k CROSS JOIN alumnos a ON a.rowid = k.value ORDER BY k.key",
                  {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))}, each);
}


qint64 rowsToBackUp(Database& db) {
  qint64 n = 0;
  for (const BackupFile& f : backupFiles()) n += db.count("main." + f.table);
  return n;
}

void writeBackupFiles(Database& db, const QString& folder, RowTally* progress) {
  if (!QDir().mkpath(folder)) throw Error("No se puede crear la carpeta " + QDir::toNativeSeparators(folder));
  RowTally none({}, 0);
  RowTally& tally = progress ? *progress : none;
  const QDir dir(folder);
  for (const BackupFile& f : backupFiles()) {
    // Rows left out still count: the bar moves by the stored table's size.
    const qint64 end = tally.done() + (progress ? db.count("main." + f.table) : 0);
    writeTable(db, f, dir.filePath(fileName(f)), tally);
    tally.reach(end);
  }
}

QString makeDayBackup(Database& db, const QString& root, const QDate& day, const exchange::Progress& progress) {
  const QString target = QDir(root).filePath(day.toString("yyyyMMdd"));
  settleDayFolder(target);
  RowTally tally(progress, progress ? rowsToBackUp(db) : 0);
  replaceDayFolder(writeBeside(db, target + ".incompleto", tally, {}), target);
  return target;
}

QString makeTimedBackup(Database& db, const QString& root, const QDateTime& at, RowTally* progress) {
  const QString base = QDir(root).filePath(at.toString("yyyyMMdd_HHmmss"));
  QString target = base;
  for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + ".incompleto"); ++n)
    target = QString("%1_%2").arg(base).arg(n);
  const QString writing = target + ".incompleto";
  RowTally none({}, 0);
  writeBeside(db, writing, progress ? *progress : none, [&] {
    db.exec("VACUUM INTO ?", {QDir(writing).filePath("validez.db")});
  });
  if (!QDir().rename(writing, target)) {
    QDir(writing).removeRecursively();
    throw Error("No se puede dar su nombre a la carpeta de resguardo " + QDir::toNativeSeparators(target));
  }
  return target;
}

}  // namespace cal::backup
