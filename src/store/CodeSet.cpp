#include "store/CodeSet.h"

#include <cstring>

#include "store/Database.h"

namespace cal {

CodeSet::CodeSet(Database& db, const QString& sql, const QVariantList& params) {
  db.eachStoredRow(sql, params, [&](const StoredRow& row) {
    switch (row.kind(0)) {
      case StoredRow::Kind::Integer: integers_.insert(row.integer(0)); break;
      case StoredRow::Kind::Null: break;
      default: others_.insert(other(row, 0));
    }
  });
}

bool CodeSet::contains(const StoredRow& row, int column) const {
  switch (row.kind(column)) {
    case StoredRow::Kind::Integer: return integers_.contains(row.integer(column));
    case StoredRow::Kind::Null: return false;
    default: return !others_.isEmpty() && others_.contains(other(row, column));
  }
}

QByteArray CodeSet::other(const StoredRow& row, int column) {
  // A real by its bits: two reals that print alike may still differ.
  if (row.kind(column) == StoredRow::Kind::Real) {
    const double d = row.real(column);
    QByteArray out(1 + sizeof d, 'r');
    std::memcpy(out.data() + 1, &d, sizeof d);
    return out;
  }
  return 't' + row.text(column).toByteArray();
}

}  // namespace cal
