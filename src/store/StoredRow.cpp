/*
 * Passes each read straight to SQLite's current row and holds no copy; value() asks kind() first,
 * then calls the getter that fits.
 */
#include "store/StoredRow.h"

#include <sqlite3.h>

#include <QString>

namespace cal {

int StoredRow::columns() const { return sqlite3_column_count(st_); }

StoredRow::Kind StoredRow::kind(int i) const {
  switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_NULL: return Kind::Null;
    default: return Kind::Text;
  }
}

qint64 StoredRow::integer(int i) const { return sqlite3_column_int64(st_, i); }

double StoredRow::real(int i) const { return sqlite3_column_double(st_, i); }

QByteArrayView StoredRow::text(int i) const {
  // The text is fetched before its length, since fetching may convert the cell and change its byte
  // count; the bytes last only until the statement steps on or the cell is converted again.
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
  return t ? QByteArrayView(t, sqlite3_column_bytes(st_, i)) : QByteArrayView();
}

QVariant StoredRow::value(int i) const {
  switch (kind(i)) {
    case Kind::Integer: return QVariant(integer(i));
    case Kind::Real: return QVariant(real(i));
    case Kind::Null: return QVariant();
    case Kind::Text: break;
  }
  const QByteArrayView t = text(i);
  return QString::fromUtf8(t.data(), t.size());
}

}  // namespace cal
