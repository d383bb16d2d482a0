#pragma once
#include <QList>
#include <optional>

#include "catalogues/Catalogue.h"
#include "store/Record.h"

namespace cal {
class CatalogueEntries;
class Database;

// A catalogue's working tables: the editor's one-row copy of the entry on
// screen (what is typed is its row) and the search's copy of the
// establishment's entries.
class CatalogueWorkingTables {
 public:
  CatalogueWorkingTables(Database& db, const Catalogue& c) : db_(db), c_(c) {}

  // Makes the editor's copy afresh and empty.
  void makeShown();
  // The entry on screen becomes the copy's only row (none: empty).
  void setShown(const std::optional<Record>& row);
  // Makes the search's copy afresh from every entry, withdrawn ones
  // included, and returns its rows in stored order.
  QList<Record> searchList(const CatalogueEntries& entries);

 private:
  Database& db_;
  const Catalogue& c_;
};

}  // namespace cal
