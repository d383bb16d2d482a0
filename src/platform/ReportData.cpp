/*
 * Turns a table's fields and records into rows read by position, with a case-blind lookup from
 * name to position.
 */
#include "platform/ReportData.h"

namespace cal::report {

ReportData ReportData::fromTable(const dbf::Table& table) {
  QStringList names;
  for (const dbf::Field& f : table.fields) names.append(f.name);
  return ReportData(names, table.records);
}

int ReportData::column(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant ReportData::value(int row, int column) const {
  // Tested against the row's own length; the -1 of a failed lookup gives null too.
  if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return {};
  return rows_[row][column];
}

}  // namespace cal::report
