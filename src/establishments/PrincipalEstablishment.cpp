#include "establishments/PrincipalEstablishment.h"

#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "store/WorkingTables.h"

namespace cal::principal {

std::optional<Record> find(Database& db) {
  return db.first(schema::table("establecimientos"), "establecimientos", "principal = 1");
}

Check check(Database& db, bool refuseWithdrawn) {
  auto row = find(db);
  if (!row) return {std::nullopt, Message::error(kMissing)};
  if (refuseWithdrawn && row->stamp("fechbaja").isValid()) return {std::nullopt, Message::error(kWithdrawn)};
  return {row, {}};
}

void writePrincipalCopy(Database& db) {
  const auto row = find(db);
  working::makeWorkingTable(db, "wprincipal", "establecimientos");
  working::setOnlyRow(db, "wprincipal", row);
}

void writeCopy(Database& db, const QString& name, const QString& cue, const QString& anexo) {
  working::makeWorkingTable(db, name, "establecimientos");
  const EstablishmentKey key{cue, anexo};
  auto row = db.first(schema::table("establecimientos"), "establecimientos", key.where(), key.params());
  if (row) db.insert("work." + name, *row);
}

}  // namespace cal::principal

namespace cal::principal {

std::optional<Record> flagAtOpening(Database& db) {
  const auto& def = schema::table("establecimientos");
  auto row = find(db);
  if (!row) row = db.first(def, "establecimientos");
  if (!row) return std::nullopt;
  const auto key = EstablishmentKey::of(*row);
  Database::Transaction tx(db);
  db.exec("UPDATE establecimientos SET principal = 1 WHERE rowid = (SELECT min(rowid) FROM establecimientos "
          "WHERE " + key.where() + ")",
          key.params());
  tx.commit();
  row->set("principal", 1);
  return row;
}

void accept(Database& db, const QString& cue, const QString& anexo) {
  Database::Transaction tx(db);
  db.exec("UPDATE establecimientos SET principal = 0");
  const EstablishmentKey key{cue, anexo};
  db.exec("UPDATE establecimientos SET principal = 1 WHERE rowid = (SELECT min(rowid) FROM establecimientos "
          "WHERE " + key.where() + ")",
          key.params());
  tx.commit();
  writeCopy(db, "wprincipal", cue, anexo);
}

QString caption(const Record& r) {
  // The key and the name keep the widths of their fields, as they always read.
  return "Caldrimo - Establecimiento de Trabajo :(" + r.text("cue").leftJustified(7) + " - " +
         r.text("anexo").leftJustified(2) + ") " + r.text("descripcio").leftJustified(60);
}

}  // namespace cal::principal
