#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Dbf.h"

namespace cal::report {

// The rows a layout is drawn from: a sheet data set or a listing's working
// table. Columns are found by name whatever their letter case, as the
// workbooks and table files of one data set may spell them differently.
class ReportData {
 public:
  ReportData() = default;
  ReportData(const QStringList& columns, const QList<QVariantList>& rows) : columns_(columns), rows_(rows) {}
  static ReportData fromTable(const dbf::Table& table);

  const QStringList& columns() const { return columns_; }
  int rowCount() const { return int(rows_.size()); }
  // -1 when there is no such column.
  int column(const QString& name) const;
  // Null outside the rows, or for a row shorter than the columns.
  QVariant value(int row, int column) const;

 private:
  QStringList columns_;
  QList<QVariantList> rows_;
};

}  // namespace cal::report
