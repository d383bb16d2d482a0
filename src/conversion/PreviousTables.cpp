/*
 * Copies each table of the previous database, on its first require(), into an in-memory SQLite
 * database and hands the rows back with their types restored. load() stores dates and booleans as
 * text and numbers and keeps one type letter per column; typed() uses that letter to rebuild the
 * value on the way out. require() has to come first, since rows(), columns() and sqlColumn() throw
 * for a table not yet loaded. The rows of a table share one index from upper-case name to
 * position.
 */
#include "conversion/PreviousTables.h"

#include <QTime>
#include <cmath>

#include "platform/DateText.h"
#include "platform/Error.h"

namespace cal {
namespace {

// SQLite has no date type, so a date-time becomes text such as 2004-03-09 14:05:00, which sorts
// and compares in SQL in time order.
QVariant stored(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      // Kept as the wall-clock value the file holds, whatever time zone it is tagged with.
      const QDateTime t = v.toDateTime();
      return QString(t.date().toString(Qt::ISODate) + ' ' + t.time().toString("hh:mm:ss"));
    }
    case QMetaType::QTime:
      return v.toTime().toString("hh:mm:ss");
    case QMetaType::Bool:
      return qint64(v.toBool() ? 1 : 0);
    default:
      return v;
  }
}

// A time of day falls to 'C', so typed() hands it back as the hh:mm:ss text that stored() made.
char typeOf(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
      return 'N';
    case QMetaType::Bool:
      return 'L';
    case QMetaType::QDateTime:
      return 'T';
    default:
      return 'C';
  }
}

OdbcError missing(const QString& message, const QString& sqlState, const QString& statement) {
  return OdbcError(message, 0, {OdbcDiagnostic{sqlState, 0, message}}, statement);
}

}  // namespace

QVariant PreviousRow::value(const QString& column) const {
  const int i = index_->value(column.toUpper(), -1);
  if (i < 0) throw Error("La tabla anterior no tiene la columna " + column);
  return values_.at(i);
}

QString PreviousRow::text(const QString& column) const {
  const QVariant v = value(column);
  return v.isNull() ? QString() : v.toString();
}

qint64 PreviousRow::number(const QString& column) const {
  const QVariant v = value(column);
  // QVariant rounds a real number in toLongLong(), so 12.7 would become 13; the cast below gives
  // 12.
  if (v.typeId() != QMetaType::Double) return v.toLongLong();
  // A code or count read as a real number keeps its whole part; one beyond
  // every whole number (or no number at all) has none to keep.
  const double d = v.toDouble();
  // Written as a negation because a comparison with NaN is false and so ends in the throw; 9.2e18
  // lies just under the qint64 limit of about 9.22e18, past which the cast is undefined.
  if (!(std::fabs(d) < 9.2e18))
    throw Error(QString("La columna %1 de la tabla anterior tiene el número %2, que no es un número entero válido")
                    .arg(column)
                    .arg(d));
  return qint64(d);
}

bool PreviousRow::flag(const QString& column) const { return value(column).toLongLong() != 0; }

QDateTime PreviousRow::stamp(const QString& column) const {
  const QVariant v = value(column);
  // A 'T' column arrives as QDateTime through typed(); a column whose first value was text is
  // parsed from its string.
  if (v.typeId() == QMetaType::QDateTime) return datetext::calendar(v.toDateTime());
  return datetext::parseStamp(v.toString());
}

PreviousTables::PreviousTables(Reader read) : read_(std::move(read)), scratch_(":memory:", ":memory:") {}

const PreviousTables::Loaded& PreviousTables::loaded(const QString& table) const {
  auto it = tables_.constFind(table.toLower());
  if (it == tables_.constEnd()) throw Error("La tabla anterior " + table + " no se leyó");
  return *it;
}

void PreviousTables::require(const QString& table, const QStringList& columns) {
  // A later call with other columns checks them against the copy, without a second read.
  if (!tables_.contains(table.toLower())) load(table);
  const Loaded& t = loaded(table);
  for (const QString& c : columns)
    if (!t.index->contains(c.toUpper()))
      throw missing(QString("La tabla %1 de la base de datos anterior no tiene la columna %2").arg(table, c), "42S22",
                    "SELECT * FROM " + table);
}

void PreviousTables::load(const QString& table) {
  const OdbcResult result = read_(table);
  Loaded t;
  t.index = std::make_shared<QHash<QString, int>>();
  QStringList defs, marks;
  for (int i = 0; i < result.columns.size(); ++i) {
    t.columns.append({result.columns[i], 'C', 1});
    t.index->insert(result.columns[i].toUpper(), i);
    defs.append(QString("c%1").arg(i + 1));
    marks.append("?");
  }
  if (defs.isEmpty())
    throw missing(QString("La tabla %1 de la base de datos anterior no tiene columnas").arg(table), "42S02",
                  "SELECT * FROM " + table);
  // The type each column shows in the error workbooks: that of its first value.
  QList<bool> typed(result.columns.size(), false);
  Database::Transaction tx(scratch_);
  scratch_.exec(QString("CREATE TABLE %1 (%2)").arg(sqlTable(table), defs.join(", ")));
  const QString insert = QString("INSERT INTO %1 VALUES (%2)").arg(sqlTable(table), marks.join(", "));
  for (const QVariantList& row : result.rows) {
    QVariantList values;
    for (int i = 0; i < t.columns.size(); ++i) {
      // A row shorter than the header is filled up with nulls, and values beyond the last column
      // are dropped.
      const QVariant v = i < row.size() ? row[i] : QVariant();
      // Nulls don't settle the type: for null, 5, "x" the column is 'N', and the text is still
      // stored and returned as it is.
      if (!v.isNull() && !typed[i]) {
        t.columns[i].type = typeOf(v);
        typed[i] = true;
      }
      if (v.typeId() == QMetaType::QString) t.columns[i].width = qMax(t.columns[i].width, int(v.toString().size()));
      values.append(stored(v));
    }
    scratch_.exec(insert, values);
  }
  tx.commit();
  // Entered after the commit, so a load that throws is not taken for a table already read.
  tables_.insert(table.toLower(), t);
}

QString PreviousTables::sqlTable(const QString& table) const {
  // Only the code's own table names reach here; keep the SQL name to plain letters anyway.
  QString name = "t_";
  // A letter outside ASCII also becomes an underscore: Año gives t_a_o.
  for (QChar c : table.toLower()) name += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar('_');
  return name;
}

QString PreviousTables::sqlColumn(const QString& table, const QString& column) const {
  const int i = loaded(table).index->value(column.toUpper(), -1);
  if (i < 0)
    throw missing(QString("La tabla %1 de la base de datos anterior no tiene la columna %2").arg(table, column),
                  "42S22", "SELECT * FROM " + table);
  // Position 0 is c1, the same numbering load() used in CREATE TABLE.
  return QString("c%1").arg(i + 1);
}

const QList<PreviousTables::Column>& PreviousTables::columns(const QString& table) const {
  return loaded(table).columns;
}

QList<PreviousRow> PreviousTables::rows(const QString& table, const QString& tail, const QVariantList& params) {
  const Loaded& t = loaded(table);
  QString sql = QString("SELECT * FROM %1 %2").arg(sqlTable(table), tail);
  // rowid follows the order of insertion, which is the file's; without it SQL promises no order.
  if (!tail.contains("ORDER BY", Qt::CaseInsensitive)) sql += " ORDER BY rowid";
  QList<PreviousRow> out;
  for (const QVariantList& r : scratch_.rows(sql, params)) {
    QVariantList values;
    for (int i = 0; i < r.size(); ++i) values.append(typed(table, i, r[i]));
    out.append(PreviousRow(t.index, values));
  }
  return out;
}

QList<QVariantList> PreviousTables::query(const QString& sql, const QVariantList& params) {
  return scratch_.rows(sql, params);
}

QVariant PreviousTables::typed(const QString& table, int column, const QVariant& v) const {
  if (v.isNull()) return v;
  switch (loaded(table).columns.at(column).type) {
    case 'T':
      return datetext::parseStamp(v.toString());
    case 'L':
      return v.toLongLong() != 0;
    default:
      return v;
  }
}

}  // namespace cal
