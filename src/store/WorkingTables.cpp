#include "store/WorkingTables.h"

#include "store/Database.h"

namespace cal::working {

void makeWorkingTable(Database& db, const QString& name, const QString& storedTable) {
  db.dropTable("work." + name);
  db.createTable(schema::table(storedTable), name, "work");
}

void setOnlyRow(Database& db, const QString& name, const std::optional<Record>& row) {
  // Working-table names are the program's own, never user text.
  db.exec(QString("DELETE FROM work.\"%1\"").arg(name));
  if (row) db.insert("work." + name, *row);
}

}  // namespace cal::working
