#include "backup/DayFolder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Error.h"
#include "store/BackupNames.h"
#include "store/KillSwitch.h"

namespace cal::backup {

void settleDayFolder(const QString& target) {
  const QString aside = backupnames::setAside(target);
  if (!QFileInfo::exists(aside)) return;
  if (!QFileInfo::exists(target)) {
    QDir().rename(aside, target);
    return;
  }
  // A folder that holds a database copy is a whole backup of every table
  // (the first start's); it is kept, never replaced.
  if (QFileInfo::exists(QDir(aside).filePath("validez.db")))
    QDir().rename(aside, backupnames::numberedFree(target));
  else
    QDir(aside).removeRecursively();
}

void settleDayFolders(const QString& root) {
  const QDir dir(root);
  for (const QString& name : dir.entryList({backupnames::setAsideFilter()}, QDir::Dirs | QDir::NoDotAndDotDot))
    settleDayFolder(dir.filePath(backupnames::setAsideFrom(name)));
}

void replaceDayFolder(const QString& fresh, const QString& target) {
  settleDayFolder(target);
  const QString aside = backupnames::setAside(target);
  const bool earlier = QFileInfo::exists(target);
  // What settling could not clear keeps the earlier folder from its place aside.
  if (earlier && (QFileInfo::exists(aside) || !QDir().rename(target, aside)))
    throw Error("No se puede reemplazar la carpeta de resguardo " + QDir::toNativeSeparators(target));
  killswitch::point("resguardo-apartado");
  if (!QDir().rename(fresh, target)) {
    if (earlier) QDir().rename(aside, target);
    throw Error("No se puede dar su nombre a la carpeta de resguardo " + QDir::toNativeSeparators(target));
  }
  killswitch::point("resguardo-reemplazado");
  settleDayFolder(target);
}

}  // namespace cal::backup
