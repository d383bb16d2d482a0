#pragma once
#include <QList>
#include <optional>

#include "store/Record.h"

namespace cal {
class Database;

// The establishment screens' working tables: westablecimientos, the one row
// the editor or the selector shows (what is typed is its row), and
// westablecim, what the establishment search lists.
class EstablishmentWorkingTables {
 public:
  explicit EstablishmentWorkingTables(Database& db) : db_(db) {}

  // Makes westablecimientos afresh and empty.
  void makeShown();
  // The row on screen becomes westablecimientos' only row (none: empty).
  void setShown(const std::optional<Record>& row);
  // Makes westablecim afresh and returns its rows: every establishment
  // whose province is known, in stored order.
  QList<Record> searchList();

 private:
  Database& db_;
};

}  // namespace cal
