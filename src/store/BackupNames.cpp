#include "store/BackupNames.h"

#include <QDir>
#include <QFileInfo>

namespace cal::backupnames {
namespace {

const char* kWriting = ".incompleto";
const char* kAside = ".anterior";

}  // namespace

QString dayFolder(const QString& root, const QDate& day) { return QDir(root).filePath(day.toString("yyyyMMdd")); }

QString timedFolder(const QString& root, const QDateTime& at) {
  return QDir(root).filePath(at.toString("yyyyMMdd_HHmmss"));
}

QString writing(const QString& folder) { return folder + kWriting; }

QString setAside(const QString& folder) { return folder + kAside; }

QString setAsideFilter() { return QString("*") + kAside; }

QString setAsideFrom(const QString& aside) { return aside.chopped(int(qstrlen(kAside))); }

bool taken(const QString& folder) {
  // An unfinished folder keeps its name taken too, so that it is never
  // mistaken for the backup that later takes that name.
  return QFileInfo::exists(folder) || QFileInfo::exists(writing(folder));
}

QString firstFree(const QString& base) { return taken(base) ? numberedFree(base) : base; }

QString numberedFree(const QString& base) {
  for (int n = 2;; ++n) {
    const QString name = QString("%1_%2").arg(base).arg(n);
    if (!taken(name)) return name;
  }
}

}  // namespace cal::backupnames
