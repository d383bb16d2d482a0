#include "establishments/EstablishmentWorkingTables.h"

#include "store/WorkingTables.h"
#include "store/Database.h"

namespace cal {

void EstablishmentWorkingTables::makeShown() { working::makeWorkingTable(db_, "westablecimientos", "establecimientos"); }

void EstablishmentWorkingTables::setShown(const std::optional<Record>& row) {
  working::setOnlyRow(db_, "westablecimientos", row);
}

QList<Record> EstablishmentWorkingTables::searchList() {
  db_.dropTable("work.westablecim");
  // The inner join leaves out an establishment whose provincia has no match in provincias; desprov
  // carries the province's name.
  db_.exec(
      "CREATE TABLE work.westablecim AS SELECT e.*, p.descrip AS desprov FROM establecimientos e "
      "JOIN provincias p ON p.codigo = e.provincia ORDER BY e.rowid");
  return db_.records(schema::table("establecimientos"), "work.westablecim");
}

}  // namespace cal
