#pragma once
#include <sqlite3.h>

#include <string>

namespace cal::bench {

// A statement of the plain reference: SQLite's C calls and nothing between,
// prepared once and reset between runs.
class PlainStatement {
 public:
  PlainStatement(sqlite3* db, const std::string& sql);
  ~PlainStatement() { sqlite3_finalize(st_); }
  PlainStatement(const PlainStatement&) = delete;
  PlainStatement& operator=(const PlainStatement&) = delete;

  PlainStatement& reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return *this;
  }
  PlainStatement& bind(int i, sqlite3_int64 v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  PlainStatement& bind(int i, double v) {
    sqlite3_bind_double(st_, i, v);
    return *this;
  }
  PlainStatement& bind(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Copies column `from` of a row of `source` into parameter `i`.
  PlainStatement& bindColumn(int i, sqlite3_stmt* source, int from) {
    sqlite3_bind_value(st_, i, sqlite3_column_value(source, from));
    return *this;
  }
  // Steps once: true on a row, false when done; throws on an error.
  bool step();
  // Steps to the end.
  void run() {
    while (step()) {
    }
  }

  sqlite3_stmt* raw() { return st_; }
  int columns() const { return sqlite3_column_count(st_); }
  sqlite3_int64 integer(int i) { return sqlite3_column_int64(st_, i); }
  std::string text(int i) {
    const unsigned char* t = sqlite3_column_text(st_, i);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st_, i))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace cal::bench
