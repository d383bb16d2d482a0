/*
 * Keeps copies of catalogue rows in working tables built on the stored table's layout: one row for
 * the editor, a whole list for the search.
 */
#include "catalogues/CatalogueWorkingTables.h"

#include "catalogues/CatalogueEntries.h"
#include "store/WorkingTables.h"
#include "store/Database.h"

namespace cal {

void CatalogueWorkingTables::makeShown() { working::makeWorkingTable(db_, c_.workingCopy, c_.table); }

void CatalogueWorkingTables::setShown(const std::optional<Record>& row) { working::setOnlyRow(db_, c_.workingCopy, row); }

QList<Record> CatalogueWorkingTables::searchList(const CatalogueEntries& entries) {
  // Made afresh on each call, so rows of an earlier search cannot mix in.
  working::makeWorkingTable(db_, c_.searchCopy, c_.table);
  for (const Record& r : entries.all()) db_.insert("work." + c_.searchCopy, r);
  return db_.records(c_.def(), "work." + c_.searchCopy);
}

}  // namespace cal
