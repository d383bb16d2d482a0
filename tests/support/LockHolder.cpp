/*
 * Starts this same executable as a child process and learns from its standard output whether it
 * got the lock.
 */
#include "support/LockHolder.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "app/InstanceLock.h"

namespace cal::test {

LockHolder::LockHolder(const QString& installFolder) {
  child_.start(QCoreApplication::applicationFilePath(), {"--hold-instance-lock", installFolder});
}

LockHolder::~LockHolder() { kill(); }

bool LockHolder::started() {
  // The loop below also ends when the child exits without a line; the empty read then gives false.
  if (!child_.waitForStarted()) return false;
  while (child_.state() == QProcess::Running && !child_.canReadLine()) child_.waitForReadyRead(100);
  return child_.readLine().trimmed() == "held";
}

void LockHolder::kill() {
  if (child_.state() == QProcess::NotRunning) return;
  child_.kill();
  child_.waitForFinished();
}

int holdInstanceLock(const QString& installFolder) {
  InstanceLock lock(installFolder);
  if (!lock.acquire()) return 2;
  std::puts("held");
  // Output to a pipe is buffered, so without the flush the parent would not see the line.
  std::fflush(stdout);
  for (;;) QThread::sleep(1);
}

}  // namespace cal::test
