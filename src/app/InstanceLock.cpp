#include "app/InstanceLock.h"

#include <QDir>

#include "platform/Messages.h"
#include "platform/Paths.h"

namespace cal {

InstanceLock::InstanceLock(const QString& installFolder) : folder_(installFolder), lock_(fileName(installFolder)) {
  // A copy may run for days: only a holder that is no longer running frees
  // the lock, never its age.
  lock_.setStaleLockTime(0);
}

QString InstanceLock::fileName(const QString& installFolder) { return QDir(installFolder).filePath("caldrimo.lock"); }

bool InstanceLock::acquire() {
  paths::ensureFolder(folder_);
  return lock_.tryLock(0);
}

bool InstanceLock::acquireOrSay() {
  if (acquire()) return true;
  messages().show(kRefusal, box::Warning, kTitle);
  return false;
}

}  // namespace cal
