#include "app/InstanceLock.h"

#include <QDir>
#include <QThread>

#include <cerrno>

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/WriteFailure.h"

namespace cal {

InstanceLock::InstanceLock(const QString& installFolder) : folder_(installFolder), lock_(fileName(installFolder)) {
  // A copy may run for days: only a holder that is no longer running frees
  // the lock, never its age.
  lock_.setStaleLockTime(0);
}

QString InstanceLock::fileName(const QString& installFolder) { return QDir(installFolder).filePath("caldrimo.lock"); }

bool InstanceLock::acquire() {
  unwritable_ = false;
  paths::ensureFolder(folder_);
  if (take()) return true;
  if (unwritable_) return false;
  // A copy killed while it wrote its lock leaves a file that names no
  // holder; it would refuse every later start, as no holder ever ends. A
  // copy that is only now writing its own is given a moment first.
  qint64 pid = 0;
  QString host, app;
  if (lock_.getLockInfo(&pid, &host, &app)) return false;
  QThread::msleep(200);
  if (lock_.getLockInfo(&pid, &host, &app)) return false;
  lock_.removeStaleLockFile();
  return take();
}

bool InstanceLock::take() {
  errno = 0;
  if (lock_.tryLock(0)) return true;
  const int why = errno;
  // A lock that cannot be made is a folder that cannot be written (read-only,
  // full, or not there and not to be made), not a copy that holds it.
  if (lock_.error() != QLockFile::LockFailedError) {
    unwritable_ = true;
    refusal_ = writefailure::folderMessage(folder_, why);
  }
  return false;
}

bool InstanceLock::acquireOrSay() {
  if (acquire()) return true;
  if (unwritable_)
    messages().show(refusal_, box::Warning, kUnwritableTitle);
  else
    messages().show(kRefusal, box::Warning, kTitle);
  return false;
}

}  // namespace cal
