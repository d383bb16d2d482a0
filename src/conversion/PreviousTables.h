#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/OdbcSource.h"
#include "store/Database.h"

namespace cal {

// One row of a previous table, its values found by the column's name (in any
// capitals). Texts come back as read, dates and date-times as QDateTime,
// Yes/No as 0/1.
class PreviousRow {
 public:
  PreviousRow(std::shared_ptr<const QHash<QString, int>> index, QVariantList values)
      : index_(std::move(index)), values_(std::move(values)) {}

  QVariant value(const QString& column) const;
  bool isNull(const QString& column) const { return value(column).isNull(); }
  QString text(const QString& column) const;     // empty for a null
  qint64 number(const QString& column) const;    // 0 for a null
  bool flag(const QString& column) const;        // false for a null
  QDateTime stamp(const QString& column) const;  // invalid for a null
  const QVariantList& values() const { return values_; }

 private:
  std::shared_ptr<const QHash<QString, int>> index_;
  QVariantList values_;
};

// The previous version's tables, each read whole once (the Linux driver runs
// nothing but a plain SELECT) into a private in-memory database, where the
// checks and the conversion query them. Columns there are named c1, c2, ... by
// position, so no name read from the file ever becomes SQL text.
class PreviousTables {
 public:
  using Reader = std::function<OdbcResult(const QString& table)>;
  struct Column {
    QString name;  // as the file spells it
    char type = 'C';
    int width = 1;
  };

  explicit PreviousTables(Reader read);

  // Reads the table on first use and checks that it has the columns; throws
  // OdbcError (SQL state 42S22 for a missing column) like a failed query.
  void require(const QString& table, const QStringList& columns);
  // The SQL name of a table read and of one of its columns.
  QString sqlTable(const QString& table) const;
  QString sqlColumn(const QString& table, const QString& column) const;
  const QList<Column>& columns(const QString& table) const;

  // Rows of a table read, in the order the file gave them unless `tail`
  // ("WHERE ... ORDER BY ...", written with sqlColumn) says otherwise.
  QList<PreviousRow> rows(const QString& table, const QString& tail = {}, const QVariantList& params = {});
  // Any query over the tables read; values as stored (dates as text).
  QList<QVariantList> query(const QString& sql, const QVariantList& params = {});
  void exec(const QString& sql) { scratch_.exec(sql); }
  // A stored value as PreviousRow gives it, for a column of the table.
  QVariant typed(const QString& table, int column, const QVariant& stored) const;

 private:
  struct Loaded {
    QList<Column> columns;
    std::shared_ptr<QHash<QString, int>> index;  // upper-case name -> position
  };
  const Loaded& loaded(const QString& table) const;
  void load(const QString& table);

  Reader read_;
  Database scratch_;
  QHash<QString, Loaded> tables_;  // by lower-case table name
};

}  // namespace cal
