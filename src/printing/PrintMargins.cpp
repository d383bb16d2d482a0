/*
 * Moves the certificate margins between `margenes` and an array of eight numbers in one fixed
 * field order. Both readers share one row converter, the writer inserts or updates row 2 inside a
 * transaction, and forPage turns a page's centimetres into the twips the renderer takes.
 */
#include "printing/PrintMargins.h"

#include <QStringList>

#include "store/Database.h"

namespace cal {
namespace {

// The order must match the index arithmetic of top and left: page 2's left margin is values[2 * 1
// + 1], so p2_l stands at index 3.
const QStringList kFields = {"p1_t", "p1_l", "p2_t", "p2_l", "p3_t", "p3_l", "p4_t", "p4_l"};

PrintMargins fromRow(const std::optional<Record>& row) {
  PrintMargins m;
  if (!row) return m;
  for (int i = 0; i < kFields.size(); ++i) m.values[i] = row->number(kFields[i]);
  return m;
}

}  // namespace

report::Margins PrintMargins::forPage(int page) const {
  return {report::Margins::twipsFromCm(left(page)), report::Margins::twipsFromCm(top(page))};
}

PrintMargins PrintMargins::defaults(Database& db) {
  return fromRow(db.first(schema::table("margenes"), "margenes", "codigo = ?", {1}));
}

PrintMargins PrintMargins::current(Database& db) {
  const schema::Table& def = schema::table("margenes");
  std::optional<Record> row = db.first(def, "margenes", "codigo = ?", {2});
  if (!row) row = db.first(def, "margenes");
  return fromRow(row);
}

void PrintMargins::store(Database& db, const PrintMargins& margins) {
  const schema::Table& def = schema::table("margenes");
  Database::Transaction tx(db);
  // The count runs inside the transaction, so the choice between insert and update and the write
  // itself belong together.
  if (db.count("margenes", "codigo = ?", {2}) == 0) {
    Record r(def);
    r.set("codigo", 2);
    r.set("descrip", "Usuario");
    for (int i = 0; i < kFields.size(); ++i) r.set(kFields[i], margins.values[i]);
    db.insert("margenes", r);
  } else {
    QVariantMap values;
    for (int i = 0; i < kFields.size(); ++i) values.insert(kFields[i], margins.values[i]);
    db.update("margenes", def, values, "codigo = ?", {2});
  }
  tx.commit();
}

}  // namespace cal
