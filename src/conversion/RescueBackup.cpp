#include "conversion/RescueBackup.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/Paths.h"
#include "store/BackupFolder.h"
#include "store/Database.h"
#include "conversion/FixedRows.h"
#include "store/TableFiles.h"

namespace cal::rescue {
namespace {

QStringList tables(Database& db) {
  QStringList out;
  for (const QVariantList& r :
       db.rows("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))
    out.append(r[0].toString());
  return out;
}

QStringList columns(Database& db, const QString& table) {
  QStringList out;
  for (const QVariantList& r : db.rows("SELECT name FROM pragma_table_info(?)", {table})) out.append(r[0].toString());
  return out;
}

// The file a table is saved to. The tables are those of a database found in
// the install folder, whatever made it: a name that is no plain word (one
// with a "/" or ".." could reach outside the folder, one with ":" or "*" is no
// file name on Windows) is saved under a plain one, never twice the same.
QString fileNameFor(const QString& table, QSet<QString>& used) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_]"));
  QString base = table;
  base.replace(unsafe, QStringLiteral("_"));
  if (base.isEmpty()) base = QStringLiteral("tabla");
  QString name = base;
  for (int n = 2; used.contains(name.toLower()); ++n) name = base + '_' + QString::number(n);
  used.insert(name.toLower());
  return name + ".dbf";
}

QString quoted(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

QSet<QString> rowsOf(Database& db, const QString& table, const QStringList& cols) {
  QStringList list;
  for (const QString& c : cols) list.append(quoted(c));
  QSet<QString> out;
  for (const QVariantList& r : db.rows(QString("SELECT %1 FROM %2").arg(list.join(", "), quoted(table)))) {
    QStringList values;
    for (const QVariant& v : r) values.append(v.isNull() ? QString("\x01") : v.toString());
    out.insert(values.join('\x1f'));
  }
  return out;
}

// A field that holds a column's values in a DBF table: the schema's own, or
// one shaped by the values of a column that the schema does not know.
schema::Field fieldFor(Database& db, const QString& table, const QString& column) {
  if (schema::hasTable(table) && schema::table(table).has(column)) return schema::table(table).field(column);
  const QVariantList shape = db.rows(QString("SELECT max(length(%1)), sum(typeof(%1) IN ('text', 'blob')), "
                                             "sum(typeof(%1) = 'real') FROM %2")
                                         .arg(quoted(column), quoted(table)))
                                 .first();
  schema::Field f;
  f.name = column;
  if (shape[1].toLongLong() > 0) {
    f.type = schema::Type::C;
    f.width = int(std::clamp<qint64>(shape[0].toLongLong(), 1, 254));
  } else {
    f.type = schema::Type::N;
    f.width = 20;
    f.decimals = shape[2].toLongLong() > 0 ? 6 : 0;
  }
  return f;
}

}  // namespace

bool holdsData(Database& db) {
  Database fresh(":memory:", ":memory:");
  createStoredTables(fresh);
  for (const QString& table : tables(db)) {
    // The name is quoted whole: a found table's name may hold a ".".
    if (db.scalar("SELECT count(*) FROM " + quoted(table)).toLongLong() == 0) continue;
    if (!fresh.tableExists(table)) return true;
    const QStringList cols = columns(db, table);
    if (cols != columns(fresh, table)) return true;
    const QSet<QString> own = rowsOf(fresh, table, cols);
    // A table a fresh store leaves empty holds data with any row: its rows
    // are not read (the grade lines of a large installation are millions).
    if (own.isEmpty()) return true;
    for (const QString& row : rowsOf(db, table, cols))
      if (!own.contains(row)) return true;
  }
  return false;
}

QString save(Database& db) {
  BackupFolder folder(paths::backupFolder(), QDate::currentDate());
  QSet<QString> used;
  for (const QString& table : tables(db)) {
    schema::Table def;
    def.name = table;
    for (const QString& c : columns(db, table)) def.fields.append(fieldFor(db, table, c));
    QStringList cols;
    for (const schema::Field& f : def.fields) cols.append(quoted(f.name));
    dbf::Table file;
    file.fields = dbfFields(def);
    for (const QVariantList& row : db.rows(QString("SELECT %1 FROM %2").arg(cols.join(", "), quoted(table)))) {
      Record r(def);
      for (int i = 0; i < row.size(); ++i) r.setAt(i, row[i]);
      file.records.append(r.values());
    }
    dbf::write(QDir(folder.writing()).filePath(fileNameFor(table, used)), file);
  }
  // DBF fields hold at most 254 characters and 10-letter names: the
  // database's own copy keeps every value whole.
  db.exec("VACUUM main INTO ?", {QDir(folder.writing()).filePath("validez.db")});
  return folder.finish();
}

}  // namespace cal::rescue
