#include "store/BulkInsert.h"

#include <sqlite3.h>

#include <stdexcept>

#include "store/Database.h"

namespace cal {

BulkInsert::BulkInsert(Database& db, const QString& qualifiedName, const schema::Table& def)
    : db_(db), def_(def), sql_(Database::insertSql(qualifiedName, def)) {
  st_ = db_.compile(sql_);
}

BulkInsert::~BulkInsert() { sqlite3_finalize(st_); }

void BulkInsert::add(const Record& r) {
  if (&r.table() != &def_) throw std::logic_error(("row of another table for " + def_.name).toStdString());
  sqlite3_reset(st_);
  // Each value checked and bound in turn: no list of the row's stored values
  // is made per row. A value that does not fit throws before the row is added.
  const QVariantList& values = r.values();
  for (int i = 0; i < def_.fields.size(); ++i)
    if (!Database::bindChecked(st_, i, def_, def_.fields[i], values[i])) db_.fail(sql_);
  addBound();
}

void BulkInsert::bindText(int field, const char* utf8, int bytes) {
  // SQLite numbers parameters from 1, so field 0 is parameter 1. SQLITE_TRANSIENT makes it copy
  // the text, so the caller may reuse its buffer.
  if (sqlite3_bind_text(st_, field + 1, utf8, bytes, SQLITE_TRANSIENT) != SQLITE_OK) db_.fail(sql_);
}

void BulkInsert::bindInteger(int field, qint64 v) {
  if (sqlite3_bind_int64(st_, field + 1, v) != SQLITE_OK) db_.fail(sql_);
}

void BulkInsert::bindReal(int field, double v) {
  if (sqlite3_bind_double(st_, field + 1, v) != SQLITE_OK) db_.fail(sql_);
}

void BulkInsert::bindNull(int field) {
  if (sqlite3_bind_null(st_, field + 1) != SQLITE_OK) db_.fail(sql_);
}

void BulkInsert::addBound() {
  const int rc = sqlite3_step(st_);
  // A reset keeps the bound values, so a field not bound again would repeat the previous row's
  // value.
  sqlite3_reset(st_);
  if (rc != SQLITE_DONE) db_.fail(sql_);
  ++added_;
}

qint64 BulkInsert::lastRowid() const { return sqlite3_last_insert_rowid(db_.db_); }

}  // namespace cal
