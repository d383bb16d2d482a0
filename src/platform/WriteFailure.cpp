#include "platform/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace cal::writefailure {
namespace {

constexpr const char* kFull = "el disco está lleno";
constexpr const char* kNoRight = "la carpeta no permite escribir (es de solo lectura o no tiene permiso)";
constexpr const char* kTooLarge = "el archivo supera el tamaño que el sistema permite";

// The folder a path is in, or the path itself when it is a folder.
QString folderOf(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return info.absoluteFilePath();
  return info.absolutePath();
}

// Whether the file has reached the size this process may write (a limit
// set on it, as some servers set one per user).
bool atSizeLimit(const QString& path) {
#ifndef Q_OS_WIN
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  const QFileInfo info(path);
  return info.isFile() && quint64(info.size()) + 64 * 1024 >= quint64(limit.rlim_cur);
#else
  Q_UNUSED(path);
  return false;
#endif
}

}  // namespace

QString reason(const QString& path, int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kNoRight;
    case EFBIG:
      return kTooLarge;
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    default:
      break;
  }
  if (atSizeLimit(path)) return kTooLarge;
  QString folder = folderOf(path);
  // A folder not made yet is judged by the nearest one that is there.
  while (!QFileInfo::exists(folder) && QFileInfo(folder).absolutePath() != folder)
    folder = QFileInfo(folder).absolutePath();
  const QStorageInfo disk(folder);
  if (disk.isValid() && disk.isReadOnly()) return kNoRight;
  const QFileInfo info(folder);
  if (info.exists() && !info.isWritable()) return kNoRight;
  if (disk.isValid() && disk.bytesAvailable() < 64 * 1024) return kFull;
  return "el sistema no pudo completar la escritura";
}

QString fileMessage(const QString& path, int errorNumber) {
  return QString("No se puede escribir el archivo %1: %2.")
      .arg(QDir::toNativeSeparators(path), reason(path, errorNumber));
}

QString folderMessage(const QString& folder, int errorNumber) {
  return QString("No se puede escribir en la carpeta %1: %2.")
      .arg(QDir::toNativeSeparators(folder), reason(folder, errorNumber));
}

}  // namespace cal::writefailure
