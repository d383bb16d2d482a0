/*
 * Writes the stored tables out as a folder of backup files, and reads the listed students in the
 * same terms for other callers. Both kinds of backup fill a working folder first and rename it
 * only once everything in it is written, so a folder under its final name is a complete one. The
 * day's backup replaces the earlier folder of that day, while the timed one takes a free name and
 * adds a copy of the database. One tally runs through all the files, so progress advances over the
 * whole backup.
 */
#include "backup/TableBackup.h"

#include <QDir>

#include "backup/BackupFiles.h"
#include "backup/BackupQuery.h"
#include "backup/StoredCells.h"
#include "backup/DayFolder.h"
#include "platform/RowTally.h"
#include "platform/DbfWriter.h"
#include "platform/Error.h"
#include "store/BackupNames.h"
#include "store/Database.h"
#include "store/KeyList.h"
#include "store/Record.h"
#include "store/Schema.h"
#include "store/TableFiles.h"

namespace cal::backup {
namespace {

// Rows stream from the statement into the file, cell by cell from the
// stored bytes: a large table is never held, nor a value made per cell.
void writeTable(Database& db, const BackupFile& f, const QString& path, RowTally& tally) {
  const BackupQuery q = backupQuery(f);
  dbf::Writer out(path, q.fields);
  StoredCells cells(q);
  db.eachStoredRow(q.sql, {}, [&](const StoredRow& row) {
    tally.add();
    // The tally counts the row before a repeated key is dropped. Dropping works only while the
    // statement brings equal keys together, and the first row of each run is the one written.
    if (!cells.sameKeyAsLast(row)) out.addRecord(cells.cells(row));
  });
  out.finish();
}

// Writes into `writing`, removed again unless the files are complete.
QString writeBeside(Database& db, const QString& writing, RowTally& tally, const std::function<void()>& extra) {
  // What an interrupted run left under this name must not mix with the new files.
  QDir(writing).removeRecursively();
  try {
    writeBackupFiles(db, writing, &tally);
    if (extra) extra();
  } catch (...) {
    // Also reached when the extra step fails, so a half-made folder does not stay behind.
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
  const QString sql = listedStudentsFrom(from);
  Record r(def);
  const int n = int(def.fields.size());
  db.eachRow(sql, params, [&](const QVariantList& row) {
    // The row passes through a Record of the table; the three columns after its fields belong to
    // no stored field and are added as text.
    for (int i = 0; i < n; ++i) r.setAt(i, row[i]);
    QVariantList values = r.values();
    for (int i = n; i < n + 3; ++i) values.append(row[i].toString());
    each(values);
  });
}
// The rowid makes the order total: without it, two students of the same name could be skipped or
// repeated where one page ends and the next begins.
const char* kByName = "a.apellido, a.nombres, a.rowid";
}  // namespace

void eachListedStudent(Database& db, const std::function<void(const QVariantList& row)>& each) {
  eachStudentFrom(db, QString("alumnos a WHERE %1 ORDER BY %2").arg(listedCondition(), kByName), {}, each);
}

// Call it again with the same `after` to go on. A call that finds nothing leaves `after` as it
// was, so the end shows as a short or empty list: 120 students in pages of 50 come as 50, 50, 20,
// then none.
QList<qint64> listedStudentKeys(Database& db, QVariantList& after, int count) {
  // The look-up of names gives the order, so a page is found where the
  // last one ended instead of sorting every transcript.
  static const QString first =
      QString("SELECT a.rowid, a.apellido, a.nombres FROM alumnos a INDEXED BY alumnos_apellido WHERE %1 "
              "ORDER BY %2 LIMIT ?")
          .arg(listedCondition(), kByName);
  static const QString later =
      QString("SELECT a.rowid, a.apellido, a.nombres FROM alumnos a INDEXED BY alumnos_apellido WHERE %1 "
              "AND (a.apellido, a.nombres, a.rowid) > (?, ?, ?) ORDER BY %2 LIMIT ?")
          .arg(listedCondition(), kByName);
  const QString& sql = after.isEmpty() ? first : later;
  QVariantList params;
  if (!after.isEmpty()) params = {after[0], after[1], after[2]};
  params.append(count);
  QList<qint64> out;
  db.eachRow(sql, params, [&](const QVariantList& row) {
    out.append(row[0].toLongLong());
    // The row brings the rowid first, but `after` keeps it last, to match the order compared in
    // the later statement.
    after = {row[1], row[2], row[0]};
  });
  return out;
}

void eachListedStudent(Database& db, const QList<qint64>& keys,
                       const std::function<void(const QVariantList& row)>& each) {
  // k.key is the place in the list, which gives the rows back in the order of `keys`. CROSS JOIN
  // makes SQLite go through the list first and look up each student by rowid. A key whose row is
  // gone gives no row.
  eachStudentFrom(db, "json_each(?) k CROSS JOIN alumnos a ON a.rowid = k.value ORDER BY k.key",
                  {keyList(keys)}, each);
}

qint64 rowsToBackUp(Database& db) {
  qint64 n = 0;
  for (const BackupFile& f : backupFiles()) n += db.count("main." + f.table);
  return n;
}

void writeBackupFiles(Database& db, const QString& folder, RowTally* progress) {
  if (!QDir().mkpath(folder)) throw Error("No se puede crear la carpeta " + QDir::toNativeSeparators(folder));
  // A tally that reports to nobody, so the writing below needs no test for a missing progress.
  RowTally none({}, 0);
  RowTally& tally = progress ? *progress : none;
  const QDir dir(folder);
  for (const BackupFile& f : backupFiles()) {
    // Rows left out still count: the bar moves by the stored table's size.
    const qint64 end = tally.done() + (progress ? db.count("main." + f.table) : 0);
    writeTable(db, f, dir.filePath(fileName(f)), tally);
    // If a table stores 100 rows and its statement gives 80, this takes the tally from 80 to 100
    // before the next file begins.
    tally.reach(end);
  }
}

QString makeDayBackup(Database& db, const QString& root, const QDate& day, const exchange::Progress& progress) {
  const QString target = backupnames::dayFolder(root, day);
  // Done before the long writing, so an earlier folder left aside has its name back even if this
  // backup then fails.
  settleDayFolder(target);
  RowTally tally(progress, progress ? rowsToBackUp(db) : 0);
  replaceDayFolder(writeBeside(db, backupnames::writing(target), tally, {}), target);
  return target;
}

QString makeTimedBackup(Database& db, const QString& root, const QDateTime& at, RowTally* progress) {
  const QString target = backupnames::firstFree(backupnames::timedFolder(root, at));
  const QString writing = backupnames::writing(target);
  RowTally none({}, 0);
  writeBeside(db, writing, progress ? *progress : none, [&] {
    // Runs inside writeBeside's try, so a failed copy removes the whole working folder. SQLite
    // refuses VACUUM within a transaction, so the caller must have none open, and it refuses a
    // target file that already holds data, which the emptied folder rules out.
    db.exec("VACUUM INTO ?", {QDir(writing).filePath("validez.db")});
  });
  if (!QDir().rename(writing, target)) {
    QDir(writing).removeRecursively();
    throw Error("No se puede dar su nombre a la carpeta de resguardo " + QDir::toNativeSeparators(target));
  }
  return target;
}

}  // namespace cal::backup
