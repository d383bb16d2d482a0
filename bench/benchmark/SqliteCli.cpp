/*
 * Feeds a script to the sqlite3 shell and turns a failed start, a crash or a non-zero exit code
 * into an exception.
 */
#include "benchmark/SqliteCli.h"

#include <QProcess>
#include <stdexcept>

namespace cal::bench {

void sqliteCli(const QString& database, const QString& script) {
  QProcess p;
  // With -bail the shell stops at the first failing statement.
  p.start("sqlite3", {"-bail", database});
  if (!p.waitForStarted()) throw std::runtime_error("sqlite3 is not installed (scripts/install-deps.sh)");
  p.write(script.toUtf8());
  // The end of input lets the shell finish; without it the unlimited wait below would not return.
  p.closeWriteChannel();
  p.waitForFinished(-1);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error("sqlite3 failed: " + p.readAllStandardError().toStdString());
}

}  // namespace cal::bench
