#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/ExchangeFiles.h"

namespace cal {
class Database;

namespace exchange {

// The rejected rows of the import, saved as Excel 2.0 worksheets.
class ErrorSheets {
 public:
  explicit ErrorSheets(Database& db) : db_(db) {}

  // The files whose rejected-row table holds rows, in set order.
  QList<ExchangeFile> withRows();
  // Writes the file's rejected rows under the name given (".xls" added when
  // the name has no extension): the field names, then one row per rejected
  // row, continued in "name_2.xls", … past what a worksheet holds. Returns
  // every path written, the name given first.
  QStringList write(const ExchangeFile& f, const QString& name);

 private:
  Database& db_;
};

}  // namespace exchange
}  // namespace cal
