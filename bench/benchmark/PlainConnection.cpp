#include "benchmark/PlainConnection.h"

#include <stdexcept>

#include "benchmark/PlainStatement.h"

namespace cal::bench {

PlainConnection::PlainConnection(const std::string& path, const std::string& workPath) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path);
  sqlite3_busy_timeout(db_, 5000);
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=FULL");
  // Bound as a parameter, so a quote in the path needs no escaping.
  PlainStatement(db_, "ATTACH DATABASE ? AS work").bind(1, workPath).run();
  exec("PRAGMA work.journal_mode=OFF");
  exec("PRAGMA work.synchronous=OFF");
}

void PlainConnection::exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(message + ": " + sql);
  }
}

}  // namespace cal::bench
