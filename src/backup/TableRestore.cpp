#include "backup/TableRestore.h"

#include "backup/BackupFiles.h"
#include "backup/BackupReader.h"
#include "backup/IndexRebuild.h"
#include "backup/KeptKeys.h"
#include "platform/RowTally.h"
#include "backup/TableBackup.h"
#include "platform/DbfReader.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"

namespace cal::backup {
namespace {

// Establishments first: the order in which the tables are refilled.
const QStringList kOrder{"establecimientos", "alumnos",   "carreras",      "asignaturas", "analitico",
                         "condicion",        "copias",    "gestion",       "grillaestable", "impresiones",
                         "margenes",         "provincias", "situinmu",     "tipocali",    "tipodoc",
                         "materias",         "tipotitu",  "turnos"};

QString fileOf(const QString& table) {
  for (const BackupFile& f : backupFiles())
    if (f.table == table) return f.file;
  return {};
}

QString withoutLeadingBlanks(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
  return s.mid(i);
}

}  // namespace

TableRestore::TableRestore(Database& db, const BackupReader& backup) : db_(db), backup_(backup) {}

QString TableRestore::run(const QString& root, const QDateTime& now) {
  qint64 total = 0;
  if (progress) {
    total = rowsToBackUp(db_);
    for (const BackupFile& f : backupFiles()) total += backup_.count(f.file);
  }
  RowTally tally(progress, total);
  const QString saved = makeTimedBackup(db_, root, now, &tally);
  Database::Transaction tx(db_);
  for (const QString& table : kOrder) {
    if (onTable) onTable(table);
    const qint64 end = tally.done() + backup_.count(fileOf(table));
    refill(table, now, tally);
    tally.reach(end);
  }
  tx.commit();
  return saved;
}

void TableRestore::refill(const QString& table, const QDateTime& now, RowTally& tally) {
  const schema::Table& def = schema::table(table);
  // Read as restored, a buffer at a time: a large file is never held whole.
  dbf::Reader file(backup_.path(fileOf(table)));
  const QStringList taken = BackupReader::fieldsTaken(table);
  // Where each field taken sits in the file: fields are matched by name.
  QList<QPair<int, int>> map;  // schema index, file index
  for (int i = 0; i < file.fields().size(); ++i) {
    const QString name = file.fields()[i].name.toLower();
    if (taken.contains(name) && def.has(name)) map.append({def.indexOf(name), i});
  }

  const QStringList key = BackupReader::restoreKey(table);

  db_.exec(QString("DELETE FROM main.%1").arg(def.name));
  IndexRebuild indexes(db_, def);
  refillRows(def, file, map, key, now, tally);
  indexes.rebuild();
}

void TableRestore::refillRows(const schema::Table& def, dbf::Reader& file, const QList<QPair<int, int>>& map,
                              const QStringList& key, const QDateTime& now, RowTally& tally) {
  const QString& table = def.name;
  BulkInsert out(db_, "main." + def.name, def);
  // Rows are stored as they are met, in file order, so only their keys are held.
  QList<int> keyAt;
  for (const QString& k : key) keyAt.append(def.indexOf(k));
  KeptKeys kept(db_, def, keyAt, file.count());
  QVariantList values;
  // One record for every row: each row sets the fields the file holds, and
  // the others are blank or set alike for every row, so nothing of the row
  // before stays; reusing it spares a copy of the row per row.
  Record r(def);
  while (file.next(values)) {
    tally.add();
    for (const auto& [to, from] : map) r.setAt(to, from < values.size() ? values[from] : QVariant());
    if (key.isEmpty()) {
      out.add(r);
      continue;
    }
    const QByteArray k = kept.keyOf(r.values());
    if (const std::optional<qint64> found = kept.find(k)) {
      // A header met again keeps its first fields and takes the later row's
      // closing and printed state; the others keep the first row.
      if (table == "alumnos") {
        QVariantMap state;
        for (const char* f : {"cerrado", "fechacerr", "impreso", "fechaimpr"}) state.insert(f, r.value(f));
        db_.update("main.alumnos", def, state, "rowid = ?", {*found});
      }
      continue;
    }
    if (table == "establecimientos") {
      for (const char* f : {"pagina", "mailinstu", "maildirec", "director", "secretario"})
        r.set(f, withoutLeadingBlanks(r.text(f)));
      r.set("fechalta", now);
      r.set("principal", 0);
      r.set("cupon", 0);
    } else if (table == "alumnos") {
      r.set("exportado", 0);
    } else if (table == "analitico") {
      r.set("nrotitulo", 0);
    }
    out.add(r);
    kept.insert(k, out.lastRowid());
  }
}

}  // namespace cal::backup
