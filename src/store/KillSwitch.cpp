#include "store/KillSwitch.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cal::killswitch {
namespace {

std::atomic<long long> started{0};

// Read once: the variable is the test's, set before the process starts.
long long target() {
  static const long long k = [] {
    const char* v = std::getenv("CALDRIMO_KILL_AT_STATEMENT");
    return v && *v ? std::atoll(v) : -1LL;
  }();
  return k;
}

int onStatement(unsigned, void*, void*, void* text) {
  // Statements of a trigger's body are reported as "-- ..." comments; only
  // the statements the program itself runs are kill points.
  const char* sql = static_cast<const char*>(text);
  if (sql && std::strncmp(sql, "--", 2) == 0) return 0;
  const long long n = ++started;
  if (n == target()) {
    // Said first, so that the harness tells its own kill from a crash.
    static const char said[] = "CALDRIMO_KILL_AT_STATEMENT reached\n";
    std::fwrite(said, 1, sizeof said - 1, stderr);
    std::fflush(stderr);
    std::raise(SIGKILL);
  }
  return 0;
}

}  // namespace

void arm(sqlite3* db) {
  if (target() < 0) return;
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
}

long long statementsStarted() { return started.load(); }

void point(const char* name) {
  static const char* const wanted = std::getenv("CALDRIMO_KILL_AT_POINT");
  if (!wanted || std::strcmp(wanted, name) != 0) return;
  static const char said[] = "CALDRIMO_KILL_AT_POINT reached\n";
  std::fwrite(said, 1, sizeof said - 1, stderr);
  std::fflush(stderr);
  std::raise(SIGKILL);
}

}  // namespace cal::killswitch
