#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/Dbf.h"

namespace cal::report {

// The rows a layout is drawn from: a sheet data set or a listing's working
// table. Columns are found by name whatever their letter case, as the
// workbooks and table files of one data set may spell them differently.
class ReportData {
 public:
  ReportData() = default;
  ReportData(const QStringList& columns, const QList<QVariantList>& rows) : columns_(columns), rows_(rows) {}
  // Rows read a block at a time as they are asked for, `read(first, count)`
  // giving rows first to first + count - 1, so a long listing is never held
  // whole; only the last few blocks read are kept. A row the reading does
  // not give is a row of nulls.
  using Read = std::function<QList<QVariantList>(int first, int count)>;
  ReportData(const QStringList& columns, int rowCount, Read read);
  static ReportData fromTable(const dbf::Table& table);

  const QStringList& columns() const { return columns_; }
  int rowCount() const { return blocks_ ? count_ : int(rows_.size()); }
  // -1 when there is no such column.
  int column(const QString& name) const;
  // Null outside the rows, or for a row shorter than the columns.
  QVariant value(int row, int column) const;

 private:
  struct Blocks;
  const QVariantList* row(int r) const;

  QStringList columns_;
  QList<QVariantList> rows_;
  int count_ = 0;
  std::shared_ptr<Blocks> blocks_;  // shared by the copies the renderer holds
};

}  // namespace cal::report
