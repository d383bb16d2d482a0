#pragma once
#include <QString>

#include "store/Record.h"

struct sqlite3_stmt;

namespace cal {
class Database;

// Inserts many rows of one table through a statement prepared once: the
// writer of large batches (generated installations, restores, imports). Each
// row is checked against its fields as Database::insert checks it. The
// caller holds the transaction.
class BulkInsert {
 public:
  BulkInsert(Database& db, const QString& qualifiedName, const schema::Table& def);
  ~BulkInsert();
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  // Throws cal::Error naming the field when a value does not fit.
  void add(const Record& r);
  qint64 added() const { return added_; }

  // A row bound value by value in the table's field order (0-based), every
  // field each time, then added: for a reader of large files that has itself
  // made sure each value fits its field and holds the stored form, so that no
  // Record is built per row.
  void bindText(int field, const char* utf8, int bytes);
  void bindInteger(int field, qint64 v);
  void bindReal(int field, double v);
  void bindNull(int field);
  void addBound();
  // The rowid the last row added was stored under.
  qint64 lastRowid() const;

 private:
  Database& db_;
  const schema::Table& def_;
  QString sql_;
  sqlite3_stmt* st_ = nullptr;
  qint64 added_ = 0;
};

}  // namespace cal
