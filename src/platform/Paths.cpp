/*
 * Works out where the program keeps its files, from environment variables and the folders found on
 * disk. The database, marker, backup and error paths hang from the install folder, while the
 * working database sits in a separate per-user temporary folder. No result is cached, so a changed
 * variable shows in the next call, and asking for a working path can create its folder.
 * isDatabaseFile draws on both places.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Error.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace cal::paths {
namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// An absolute b comes back unchanged, because QDir::filePath does not put the folder before it.
QString join(const QString& a, const QString& b) { return QDir(a).filePath(b); }

// The user's home folder. Without HOME the system's answer is the root of the
// file system, where the program's folders have no business.
QString home() {
#ifdef Q_OS_WIN
  return QDir::homePath();
#else
  const QString h = env("HOME");
  if (h.isEmpty())
    throw Error("No se puede saber la carpeta del usuario: la variable de entorno HOME no está definida. "
                "Defina HOME (o ProgramFiles) y vuelva a iniciar el programa.");
  return h;
#endif
}

}  // namespace

QString installFolder() {
  // ProgramFiles is asked first on every platform, so setting it on Linux moves the whole install.
  // home() is reached, and can throw, only when both variables are empty: HOME=/home/ana then
  // gives /home/ana/.local/share/Caldrimo.
  QString base = env("ProgramFiles");
  if (base.isEmpty()) {
    base = env("XDG_DATA_HOME");
    if (base.isEmpty()) base = join(home(), ".local/share");
  }
  return join(base, "Caldrimo");
}

QString markerFile() { return join(installFolder(), "install_/initial.dbf"); }
QString databaseFile() { return join(installFolder(), "validez.db"); }
QString previousDatabase() { return join(installFolder(), "Analiticos.mdb"); }
QString backupFolder() { return join(installFolder(), "Resguardo"); }
QString errorFile() { return join(installFolder(), "error.txt"); }

namespace {

// The folder must be ours alone: a folder of that name made by someone else
// in a shared temp folder could read or plant our working files.
bool ownPrivateFolder(const QString& folder) {
  if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) return false;
  QFileInfo info(folder);
#ifndef Q_OS_WIN
  // isDir() follows symbolic links, so a link to a directory passes it and needs its own test.
  if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(getuid())) return false;
#endif
  // Runs for a folder that already existed too, narrowing it to mode 0700; a refused change counts
  // as failure.
  return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

QString workingFolder() {
#ifdef Q_OS_WIN
  QString folder = join(env("TEMP"), "Caldrimo");
#else
  QString base = env("TMPDIR");
  if (base.isEmpty()) base = "/tmp";
  QString user = env("USER");
  if (user.isEmpty()) user = env("LOGNAME");
  if (user.isEmpty()) user = QString::number(getuid());
  QString folder = join(base, "caldrimo-" + user);
#endif
  if (ownPrivateFolder(folder)) return folder;
  // Someone else holds that name: fall back to a folder under the user's home.
  const QString own = join(home(), ".cache/caldrimo-work");
  ownPrivateFolder(own);
  return own;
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

QString documentsFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
  return QDir::homePath();
}

QString defaultFile(const QString& onDriveC) {
  // More than three characters are required, so a bare "C:\" is returned as it came. "c:\Alumnos"
  // passes, and mid(3) leaves "Alumnos" to go under the documents folder.
  const bool driveC = onDriveC.size() > 3 && onDriveC[0].toLower() == 'c' && onDriveC[1] == ':' &&
                      (onDriveC[2] == '\\' || onDriveC[2] == '/');
  if (!driveC) return onDriveC;
#ifdef Q_OS_WIN
  if (QFileInfo(QStringLiteral("C:/")).isDir()) return onDriveC;
#endif
  // Elsewhere such a name would be a file named "c:\Alumnos" at the root.
  return QDir::toNativeSeparators(join(documentsFolder(), onDriveC.mid(3)));
}

QString resource(const QString& name) {
  const QString appDir = QCoreApplication::applicationDirPath();
  for (const QString& dir : {join(appDir, "../share/caldrimo"), QString(CALDRIMO_SOURCE_RESOURCES)}) {
    QString p = join(dir, name);
    if (QFileInfo::exists(p)) return p;
  }
  // Found in neither folder: the caller still gets a path, but to a file that does not exist.
  return join(CALDRIMO_SOURCE_RESOURCES, name);
}

bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

bool isDatabaseFile(const QString& path) {
  const auto same = [](const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    // Canonical paths see through symbolic links, but are empty for a missing file, so otherwise
    // the cleaned absolute names are compared.
    if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
#ifdef Q_OS_WIN
    return QDir::cleanPath(x.absoluteFilePath()).compare(QDir::cleanPath(y.absoluteFilePath()), Qt::CaseInsensitive) == 0;
#else
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
#endif
  };
  // The suffixes are those of SQLite's side files, which belong to the database as much as the
  // main file.
  for (const QString& db : {databaseFile(), workingDatabase()})
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      if (same(path, db + suffix)) return true;
  return false;
}

}  // namespace cal::paths
