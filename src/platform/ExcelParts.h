#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/ExcelWriter.h"

namespace cal::excel {

// A sheet longer than a worksheet of that age holds (kMaxRecords under its
// names row) continues in "name_2.xls", "name_3.xls" … beside the first, each
// with the names row, so nothing is cut. Rows are added one at a time and a
// file is written as soon as it is full: a long sheet never sits whole in
// memory. Throws cal::Error when a file cannot be written.
class SheetParts {
 public:
  SheetParts(const QString& first, const QList<Column>& columns, int perFile = kMaxRecords);

  void add(const QVariantList& row);
  // The next record's cells, put straight in by the caller, then endRow().
  Excel2Rows& beginRow();
  void endRow();
  // Writes what is left (the first file even when no row came). Returns
  // every path written, the first one first.
  QStringList finish();

  // The file of the index-th part (0 = the first name itself).
  static QString partPath(const QString& first, int index);

 private:
  void flush();

  QString first_;
  int perFile_;
  Excel2Rows part_;
  QStringList paths_;
};

// The whole sheet at once, split as SheetParts splits it.
QStringList writeParts(const QString& first, const Sheet& sheet, int perFile = kMaxRecords);

}  // namespace cal::excel
