#include "store/BackupFolder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Error.h"

namespace cal {
namespace {

const char* kUnfinished = ".incompleto";

}  // namespace

BackupFolder::BackupFolder(const QString& parent, const QDate& day) {
  QDir().mkpath(parent);
  const QString base = QDir(parent).filePath(day.toString("yyyyMMdd"));
  for (int n = 1;; ++n) {
    const QString name = n == 1 ? base : QString("%1_%2").arg(base).arg(n);
    // An unfinished folder keeps its name taken too, so that it is never
    // mistaken for the backup that later takes that name.
    if (QFileInfo::exists(name) || QFileInfo::exists(name + kUnfinished)) continue;
    final_ = name;
    writing_ = name + kUnfinished;
    break;
  }
  if (!QDir().mkpath(writing_)) throw Error("No se puede crear la carpeta " + QDir::toNativeSeparators(writing_));
}

BackupFolder::~BackupFolder() {
  if (!finished_) QDir(writing_).removeRecursively();
}

QString BackupFolder::finish() {
  if (!QDir().rename(writing_, final_))
    throw Error("No se puede dar su nombre a la carpeta de resguardo " + QDir::toNativeSeparators(final_));
  finished_ = true;
  return final_;
}

}  // namespace cal
