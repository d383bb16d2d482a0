/*
 * Compiles one SQLite statement and steps it, reducing result codes to a row flag or an exception
 * with SQLite's message and the SQL text, so callers loop without checking codes.
 */
#include "benchmark/PlainStatement.h"

#include <stdexcept>

namespace cal::bench {

PlainStatement::PlainStatement(sqlite3* db, const std::string& sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
}

bool PlainStatement::step() {
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sqlite3_sql(st_));
}

}  // namespace cal::bench
