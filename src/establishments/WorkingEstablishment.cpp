#include "establishments/WorkingEstablishment.h"

#include "platform/Messages.h"
#include "store/Database.h"

namespace cal::working {

std::optional<Record> find(Database& db) {
  return db.first(schema::table("establecimientos"), "establecimientos", "principal = 1");
}

std::optional<Record> require(Database& db, bool refuseWithdrawn) {
  auto row = find(db);
  if (!row) {
    messages().show(kMissing, box::Warning, "Se ha producido un Error");
    return std::nullopt;
  }
  if (refuseWithdrawn && row->stamp("fechbaja").isValid()) {
    messages().show(kWithdrawn, box::Warning, "Se ha producido un Error");
    return std::nullopt;
  }
  return row;
}

// `name` comes without the "work." prefix. Dropping the table first discards the rows of an
// earlier copy.
void makeWorkingTable(Database& db, const QString& name, const QString& storedTable) {
  db.dropTable("work." + name);
  db.createTable(schema::table(storedTable), name, "work");
}

void writeCopy(Database& db, const QString& name, const QString& cue, const QString& anexo) {
  makeWorkingTable(db, name, "establecimientos");
  auto row = db.first(schema::table("establecimientos"), "establecimientos", "cue = ? AND anexo = ?", {cue, anexo});
  if (row) db.insert("work." + name, *row);
}

}  // namespace cal::working
