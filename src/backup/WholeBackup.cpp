#include "backup/WholeBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "platform/RowTally.h"
#include "backup/FieldWords.h"
#include "backup/IndexRebuild.h"
#include "backup/TableBackup.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "store/KeyList.h"
#include "store/Schema.h"
#include "store/StoredRow.h"
#include "store/TableFiles.h"

namespace cal::backup {
namespace {

const char* kCopyName = "validez.db";
// Rows copied per statement: between two the progress bar moves.
constexpr int kChunk = 20000;

// The folder is listed and compared without regard to case because a direct lookup would miss
// "VALIDEZ.DB" on a case-sensitive file system. An empty result means there is no copy.
QString findCopy(const QString& folder) {
  const QDir dir(folder);
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(kCopyName, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

// The constructor and restore walk this same list: a table left out here would never get its
// columns recorded and so would never be restored.
QList<schema::Table> wholeTables() {
  QList<schema::Table> out = schema::storedTables();
  out.append(schema::materias());
  return out;
}

// The copy attached to the stored tables as "resguardo" while this lives.
// Attaching is refused inside a transaction: callers open theirs after.
class Attached {
 public:
  // The schema name is fixed, so only one Attached may live on a connection at a time. The path is
  // bound as a value and needs no quoting.
  Attached(Database& db, const QString& file) : db_(db) { db_.exec("ATTACH DATABASE ? AS resguardo", {file}); }
  ~Attached() {
    try {
      db_.exec("DETACH DATABASE resguardo");
    } catch (const Error&) {
      // Left attached until the connection closes; nothing is written to it.
    }
  }
  // A second owner would detach the same name twice.
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  Database& db_;
};

// A copied value where the stored table holds no empty value: text and
// number columns are never null.
QString valueOf(const schema::Field& f, const QString& column) {
  // For a number column "ano" this gives coalesce("ano", 0); other types keep their nulls.
  if (f.type == schema::Type::C) return QString("coalesce(%1, '')").arg(column);
  if (f.type == schema::Type::N) return QString("coalesce(%1, 0)").arg(column);
  return column;
}

// 10 to the n, as SQL text: the bound of a number's width.
QString power(int n) { return QString::number(qint64(std::pow(10.0, std::clamp(n, 0, 18)))); }

// What a value of the column must be to go back into its stored field: the
// field's type, and a text or number that fits its width. An empty value
// (null) is what a text, number or date takes when it has none.
QString fits(const schema::Field& f, const QString& column) {
  const QString width = QString::number(f.width);
  // The characters a number has for its sign and whole digits.
  const int room = f.decimals > 0 ? f.width - f.decimals - 1 : f.width;
  const QString high = power(room), low = power(room - 1);
  switch (f.type) {
    case schema::Type::C:
      return QString("%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) <= %2)").arg(column, width);
    case schema::Type::N:
      if (f.decimals == 0)
        return QString("%1 IS NULL OR (typeof(%1) = 'integer' AND %1 < %2 AND %1 > -%3)").arg(column, high, low);
      return QString("%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND %1 < %2 AND %1 > -%3)")
          .arg(column, high, low);
    // A day that does not exist ("1985-02-30") comes back from the modifier as another.
    case schema::Type::D:
      return QString("%1 IS NULL OR (typeof(%1) = 'text' AND date(%1, '+0 days') IS %1)").arg(column);
    case schema::Type::T:
      return QString("%1 IS NULL OR (typeof(%1) = 'text' AND datetime(%1, '+0 days') IS %1)").arg(column);
  }
  return "1";
}

}  // namespace

bool WholeBackup::holds(const QString& folder) { return !findCopy(folder).isEmpty(); }

WholeBackup::WholeBackup(Database& db, const QString& folder)
    : db_(db), folder_(folder), file_(findCopy(folder)) {
  const QString where = QDir::toNativeSeparators(folder);
  if (file_.isEmpty()) throw Error(QString("Falta el archivo %1 en la carpeta %2").arg(kCopyName, where));
  // The install folder holds the database in use, which is no backup of itself.
  if (QFileInfo(file_).canonicalFilePath() == QFileInfo(db_.path()).canonicalFilePath())
    throw Error(QString("La carpeta %1 es la de la base de datos en uso, no una copia de seguridad.").arg(where));
  const QString damaged =
      QString("El archivo %1 de la carpeta %2 está dañado o no se puede leer").arg(kCopyName, where);
  try {
    Attached copy(db_, file_);
    const QList<QVariantList> check = db_.rows("PRAGMA resguardo.quick_check");
    if (check.size() != 1 || check[0].value(0).toString() != "ok") throw Error(damaged);
    QStringList present;
    for (const QVariantList& r : db_.rows("SELECT name FROM resguardo.sqlite_master WHERE type = 'table'"))
      present.append(r[0].toString());
    for (const schema::Table& def : wholeTables()) {
      if (!present.contains(def.name)) {
        lacking_.append(def.name);
        continue;
      }
      QStringList cols;
      for (const QVariantList& r : db_.rows("SELECT name FROM pragma_table_info(?, 'resguardo')", {def.name}))
        if (def.has(r[0].toString())) cols.append(r[0].toString());
      // A table of that name with none of its fields is not that table.
      if (cols.isEmpty())
        lacking_.append(def.name);
      else
        columns_.insert(def.name, cols);
    }
  } catch (const Error& e) {
    if (e.message() == damaged) throw;
    throw Error(damaged);
  }
  if (columnsOf("alumnos").isEmpty())
    throw Error(QString("El archivo %1 de la carpeta %2 no tiene la tabla alumnos").arg(kCopyName, where));
  checkValues(where);
}

void WholeBackup::checkValues(const QString& where) const {
  // The copy's own column types decide what it holds: a blob or a text can
  // sit where the stored table keeps numbers, and would be stored as it
  // came. One pass over each table finds the first column that is wrong.
  Attached copy(db_, file_);
  for (const schema::Table& def : wholeTables()) {
    const QStringList cols = columnsOf(def.name);
    if (cols.isEmpty()) continue;
    QStringList cases;
    for (int i = 0; i < cols.size(); ++i)
      cases.append(QString("WHEN NOT (%1) THEN %2").arg(fits(def.field(cols[i]), '"' + cols[i] + '"')).arg(i));
    const QString sql = QString("SELECT bad FROM (SELECT CASE %1 END AS bad FROM resguardo.%2) "
                                "WHERE bad IS NOT NULL LIMIT 1")
                            .arg(cases.join(" "), def.name);
    const QVariant bad = db_.scalar(sql);
    if (bad.isNull()) continue;
    const schema::Field& f = def.field(cols.value(bad.toInt()));
    const dbf::Field words = dbfFields(schema::Table{def.name, {f}, {}}).first();
    throw Error(QString("El archivo %1 de la carpeta %2 tiene en la tabla %3 un dato de la columna %4 que no es %5")
                    .arg(kCopyName, where, def.name, f.name, fieldWords(words)));
  }
}

// A missing column becomes the literal NULL, so the select list keeps its length and positions.
QString WholeBackup::column(const QString& table, const QString& alias, const QString& name) const {
  return columnsOf(table).contains(name) ? QString("%1.\"%2\"").arg(alias, name) : QString("NULL");
}

QList<qint64> WholeBackup::studentKeys() const {
  QList<qint64> out;
  Attached copy(db_, file_);
  db_.eachStoredRow(QString("SELECT a.rowid FROM resguardo.alumnos a ORDER BY %1, %2, a.rowid")
                        .arg(column("alumnos", "a", "apellido"), column("alumnos", "a", "nombres")),
                    {}, [&](const StoredRow& row) { out.append(row.integer(0)); });
  return out;
}

QList<Record> WholeBackup::students(const schema::Table& def, const QList<qint64>& keys) const {
  const schema::Table& alumnos = schema::table("alumnos");
  QStringList names, cols;
  for (const schema::Field& f : alumnos.fields) {
    names.append(f.name);
    cols.append(column("alumnos", "a", f.name));
  }
  // The texts of the header's document type and program, when the copy has them.
  const auto lookUp = [&](const QString& table, const QString& text, const QString& code) {
    if (!columnsOf(table).contains(text)) return QString("''");
    return QString("(SELECT x.\"%1\" FROM resguardo.%2 x WHERE x.cue IS %3 AND x.anexo IS %4 AND x.codigo IS %5 "
                   "ORDER BY x.rowid LIMIT 1)")
        .arg(text, table, column("alumnos", "a", "cue"), column("alumnos", "a", "anexo"),
             column("alumnos", "a", code));
  };
  names << "destipo" << "descripci1" << "descripci2";
  cols << lookUp("tipodoc", "descrip", "tipodoc") << lookUp("carreras", "descripci1", "carrera")
       << lookUp("carreras", "descripci2", "carrera");
  cols << "a.rowid";
  const QString sql = QString("SELECT %1 FROM resguardo.alumnos a WHERE a.rowid IN (SELECT value FROM json_each(?))")
                          .arg(cols.join(", "));
  QHash<qint64, Record> byKey;
  Attached copy(db_, file_);
  db_.eachRow(sql, {keyList(keys)},
              [&](const QVariantList& row) {
                Record r(def);
                for (int i = 0; i < names.size(); ++i)
                  if (def.has(names[i])) r.set(names[i], row.value(i));
                byKey.insert(row.value(int(names.size())).toLongLong(), r);
              });
  // In the keys' order; a header gone from the copy since is a blank row.
  QList<Record> out;
  out.reserve(keys.size());
  for (qint64 k : keys) out.append(byKey.value(k, Record(def)));
  return out;
}

QString WholeBackup::restore(const QString& root, const QDateTime& now) {
  qint64 total = 0;
  if (progress) {
    total = rowsToBackUp(db_);
    Attached copy(db_, file_);
    for (auto it = columns_.cbegin(); it != columns_.cend(); ++it)
      total += db_.scalar(QString("SELECT count(*) FROM resguardo.%1").arg(it.key())).toLongLong();
  }
  RowTally tally(progress, total);
  const QString saved = makeTimedBackup(db_, root, now, &tally);
  Attached copy(db_, file_);
  Database::Transaction tx(db_);
  for (const schema::Table& def : wholeTables()) {
    const QStringList cols = columnsOf(def.name);
    if (onTable && (!cols.isEmpty() || lacking_.contains(def.name))) onTable(def.name);
    // The copy's state is the whole state: a table it lacks holds nothing.
    if (lacking_.contains(def.name)) db_.exec(QString("DELETE FROM main.%1").arg(def.name));
    if (cols.isEmpty()) continue;
    // Rowids too: the rows come back in their stored order under their own rowids.
    QStringList into{"rowid"}, values{"rowid"};
    for (const QString& c : cols) {
      into.append('"' + c + '"');
      values.append(valueOf(def.field(c), '"' + c + '"'));
    }
    db_.exec(QString("DELETE FROM main.%1").arg(def.name));
    IndexRebuild indexes(db_, def);
    // In stretches of rows, so that the bar moves on a long table.
    const QString upTo = QString("SELECT max(rowid) FROM (SELECT rowid FROM resguardo.%1 WHERE rowid >= ? "
                                 "ORDER BY rowid LIMIT %2)")
                             .arg(def.name)
                             .arg(kChunk);
    const QString copy = QString("INSERT INTO main.%1 (%2) SELECT %3 FROM resguardo.%1 WHERE rowid BETWEEN ? AND ?")
                             .arg(def.name, into.join(", "), values.join(", "));
    QVariant from = db_.scalar(QString("SELECT min(rowid) FROM resguardo.%1").arg(def.name));
    while (!from.isNull()) {
      const QVariant last = db_.scalar(upTo, {from});
      if (last.isNull()) break;
      db_.exec(copy, {from, last});
      tally.add(db_.changes());
      from = db_.scalar(QString("SELECT min(rowid) FROM resguardo.%1 WHERE rowid > ?").arg(def.name), {last});
    }
    indexes.rebuild();
    tally.reach(tally.done());  // told at each table's end, however short
  }
  tx.commit();
  return saved;
}

}  // namespace cal::backup
