#pragma once
#include <QList>

#include "store/Schema.h"
#include "store/StoredRow.h"

namespace cal::excel {
class Excel2Rows;
}

namespace cal::exchange {

// Puts the cells of a stored row into a worksheet, each cell what its value
// normalised as its field would give. The usual cells (plain texts, stored
// dates and stamps, whole numbers) are written straight from the stored
// bytes; any other goes through the value it reads as.
class StoredSheetCells {
 public:
  explicit StoredSheetCells(const QList<schema::Field>& fields) : fields_(fields) {}

  // The cell of `column` (the row's column of the same place).
  void put(excel::Excel2Rows& out, const StoredRow& row, int column) const;
  // The cell a value given in place of the stored one makes.
  void put(excel::Excel2Rows& out, int column, const QVariant& v) const;

 private:
  bool putStored(excel::Excel2Rows& out, const StoredRow& row, int column) const;

  QList<schema::Field> fields_;
};

}  // namespace cal::exchange
