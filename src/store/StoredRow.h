#pragma once
#include <QByteArrayView>
#include <QVariant>

struct sqlite3_stmt;

namespace cal {

// The current row of a statement as SQLite holds it, read column by column
// without a value made per cell: for writers of whole tables into files,
// where building a QVariant of every cell costs more than writing it. Valid
// only inside the call it is handed to.
class StoredRow {
 public:
  enum class Kind { Integer, Real, Text, Null };

  explicit StoredRow(sqlite3_stmt* st) : st_(st) {}
  int columns() const;
  Kind kind(int i) const;  // a blob reads as text
  qint64 integer(int i) const;
  double real(int i) const;
  // The text's UTF-8 bytes.
  QByteArrayView text(int i) const;
  // The cell as Database::rows would hand it.
  QVariant value(int i) const;

 private:
  sqlite3_stmt* st_;
};

}  // namespace cal
