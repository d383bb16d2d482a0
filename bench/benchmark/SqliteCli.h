#pragma once
#include <QString>

namespace cal::bench {

// Runs the sqlite3 program on a database with a script on its input, as a
// plain reference does; throws std::runtime_error when it fails.
void sqliteCli(const QString& database, const QString& script);

}  // namespace cal::bench
