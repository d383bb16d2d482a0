#pragma once
#include <QProcess>
#include <QString>

namespace cal::test {

// Another running copy of the program, as far as the install folder's lock
// is concerned: this test program started again with --hold-instance-lock,
// holding the lock until it is killed.
class LockHolder {
 public:
  explicit LockHolder(const QString& installFolder);
  ~LockHolder();
  // Waits until the child holds the lock; false if it could not take it.
  bool started();
  // Ends the child as a crash would, without releasing anything.
  void kill();

 private:
  QProcess child_;
};

// The child's side: takes the lock, says so on its standard output and
// waits to be killed. Returns the exit code when it cannot take the lock.
int holdInstanceLock(const QString& installFolder);

}  // namespace cal::test
