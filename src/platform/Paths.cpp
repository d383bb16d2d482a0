#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cal::paths {
namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

QString join(const QString& a, const QString& b) { return QDir(a).filePath(b); }

}  // namespace

QString installFolder() {
  QString base = env("ProgramFiles");
  if (base.isEmpty()) {
    base = env("XDG_DATA_HOME");
    if (base.isEmpty()) base = join(QDir::homePath(), ".local/share");
  }
  return join(base, "Caldrimo");
}

QString markerFile() { return join(installFolder(), "install_/initial.dbf"); }
QString databaseFile() { return join(installFolder(), "validez.db"); }
QString previousDatabase() { return join(installFolder(), "Analiticos.mdb"); }
QString backupFolder() { return join(installFolder(), "Resguardo"); }
QString errorFile() { return join(installFolder(), "error.txt"); }

QString workingFolder() {
#ifdef Q_OS_WIN
  QString base = env("TEMP");
  QString folder = join(base, "Caldrimo");
#else
  QString base = env("TMPDIR");
  if (base.isEmpty()) base = "/tmp";
  QString user = env("USER");
  if (user.isEmpty()) user = env("LOGNAME");
  if (user.isEmpty()) user = "user";
  QString folder = join(base, "caldrimo-" + user);
#endif
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return folder;
}

QString workingDatabase() { return join(workingFolder(), "work.db"); }

QString desktopFolder() {
  QString home = env("HOMEPATH");
  if (home.isEmpty()) home = env("HOME");
  if (home.isEmpty()) return {};
  for (const char* name : {"Escritorio", "Desktop"}) {
    QString d = join(home, name);
    if (QFileInfo(d).isDir()) return d;
  }
  return {};
}

QString resource(const QString& name) {
  const QString appDir = QCoreApplication::applicationDirPath();
  for (const QString& dir : {join(appDir, "../share/caldrimo"), QString(CALDRIMO_SOURCE_RESOURCES)}) {
    QString p = join(dir, name);
    if (QFileInfo::exists(p)) return p;
  }
  return join(CALDRIMO_SOURCE_RESOURCES, name);
}

bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

}  // namespace cal::paths
