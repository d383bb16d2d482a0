#pragma once
#include <QList>
#include <QPair>
#include <optional>

#include "establishments/EstablishmentWorkingTables.h"
#include "store/Record.h"

class QComboBox;
class QWidget;

namespace cal {
class Database;

// The establishment on the editor's or the selector's form: its controls,
// the province list, and the working copy the row is kept in.
class EstablishmentForm {
 public:
  // Makes the working copy afresh and fills the province list.
  EstablishmentForm(Database& db, QWidget* form, QComboBox* province);

  const std::optional<Record>& row() const { return row_; }
  // Shows the row and keeps it as the working copy; none empties the copy
  // and leaves the controls as they are.
  void show(const std::optional<Record>& row);

 private:
  EstablishmentWorkingTables tables_;
  QWidget* form_;
  QComboBox* province_;
  QList<QPair<qint64, QString>> provinces_;
  std::optional<Record> row_;
};

}  // namespace cal
