#include "printing/ReportFolder.h"

#include <QDir>
#include <QFile>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "printing/ReportChoice.h"

namespace cal::reportfolder {

QString folder() { return QDir(paths::installFolder()).filePath("TOLMAV"); }

QString path(const QString& file) { return QDir(folder()).filePath(file); }

void install() {
  if (!paths::ensureFolder(folder()))
    throw Error(QStringLiteral("No se puede crear la carpeta de informes %1.").arg(folder()));
  for (const QString& file : reportchoice::all()) {
    const QString target = path(file);
    if (QFile::exists(target)) continue;
    if (!QFile::copy(paths::resource("reports/" + file), target))
      throw Error(QStringLiteral("No se puede copiar el diseño de informe %1 en %2.").arg(file, folder()));
    // The program's copy may be read-only; the school's copy must be editable.
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
  }
}

}  // namespace cal::reportfolder
