/*
 * Loads a query's first column into memory, split into small whole numbers, other whole numbers,
 * and reals or texts as bytes. contains sorts a row's value by the same rules, so the two must
 * change together.
 */
#include "store/CodeSet.h"

#include <cstring>

#include "store/Database.h"

namespace cal {

CodeSet::CodeSet(Database& db, const QString& sql, const QVariantList& params) {
  db.eachStoredRow(sql, params, [&](const StoredRow& row) {
    switch (row.kind(0)) {
      case StoredRow::Kind::Integer: {
        const qint64 v = row.integer(0);
        // 4095 is kept as a bit; 4096 and -1 go to the hash set.
        if (v >= 0 && v < kSmall)
          small_[size_t(v)] = true;
        else
          integers_.insert(v);
        break;
      }
      case StoredRow::Kind::Null: break;
      default: others_.insert(other(row, 0));
    }
  });
}

bool CodeSet::contains(const StoredRow& row, int column) const {
  switch (row.kind(column)) {
    case StoredRow::Kind::Integer: {
      const qint64 v = row.integer(column);
      return v >= 0 && v < kSmall ? bool(small_[size_t(v)]) : integers_.contains(v);
    }
    case StoredRow::Kind::Null: return false;
    // The empty test spares building the bytes when no real or text was loaded.
    default: return !others_.isEmpty() && others_.contains(other(row, column));
  }
}

QByteArray CodeSet::other(const StoredRow& row, int column) {
  // A real by its bits: two reals that print alike may still differ.
  if (row.kind(column) == StoredRow::Kind::Real) {
    const double d = row.real(column);
    // The leading letter keeps a real from matching a text with the same bytes.
    QByteArray out(1 + sizeof d, 'r');
    std::memcpy(out.data() + 1, &d, sizeof d);
    return out;
  }
  return 't' + row.text(column).toByteArray();
}

}  // namespace cal
