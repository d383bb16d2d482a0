#pragma once
#include <sqlite3.h>

#include <string>

namespace cal::bench {

// The plain reference's own connection to the same database file, set up as
// the program's (WAL journal, full sync) with its own working database, so
// both sides pay for the same durability and neither sees the other's
// working tables.
class PlainConnection {
 public:
  PlainConnection(const std::string& path, const std::string& workPath);
  ~PlainConnection() { sqlite3_close_v2(db_); }
  PlainConnection(const PlainConnection&) = delete;
  PlainConnection& operator=(const PlainConnection&) = delete;

  sqlite3* raw() { return db_; }
  void exec(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace cal::bench
