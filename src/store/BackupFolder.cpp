/*
 * Makes a backup's folder under a working name; finish renames it, and the destructor deletes it
 * otherwise.
 */
#include "store/BackupFolder.h"

#include <QDir>

#include "platform/Error.h"
#include "store/BackupNames.h"

namespace cal {

BackupFolder::BackupFolder(const QString& parent, const QDate& day) {
  // The result is not needed: without the parent, the mkpath below fails and throws.
  QDir().mkpath(parent);
  final_ = backupnames::firstFree(backupnames::dayFolder(parent, day));
  writing_ = backupnames::writing(final_);
  if (!QDir().mkpath(writing_)) throw Error("No se puede crear la carpeta " + QDir::toNativeSeparators(writing_));
}

BackupFolder::~BackupFolder() {
  if (!finished_) QDir(writing_).removeRecursively();
}

QString BackupFolder::finish() {
  if (!QDir().rename(writing_, final_))
    throw Error("No se puede dar su nombre a la carpeta de resguardo " + QDir::toNativeSeparators(final_));
  // Set only after the rename, so a failed finish leaves the folder to the destructor.
  finished_ = true;
  return final_;
}

}  // namespace cal
