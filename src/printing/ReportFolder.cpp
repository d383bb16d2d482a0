#include "printing/ReportFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <thread>
#include <vector>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "printing/ReportChoice.h"

namespace cal::reportfolder {

QString folder() { return QDir(paths::installFolder()).filePath("TOLMAV"); }

QString path(const QString& file) { return QDir(folder()).filePath(file); }

void install() {
  if (!paths::ensureFolder(folder()))
    throw Error(QStringLiteral("No se puede crear la carpeta de informes %1.").arg(folder()));
  QStringList missing, sources;
  for (const QString& file : reportchoice::all()) {
    if (QFile::exists(path(file))) continue;
    missing.append(file);
    sources.append(paths::resource("reports/" + file));
  }
  // Each copy waits until its file is on the disk; side by side, a first
  // start waits about once instead of once per layout.
  std::vector<char> copied(size_t(missing.size()), 0);
  std::vector<std::thread> copies;
  for (qsizetype i = 0; i < missing.size(); ++i)
    copies.emplace_back([&, i] {
      const QString target = path(missing[i]);
      if (!QFile::copy(sources[i], target)) return;
      // The program's copy may be read-only; the school's copy must be editable.
      QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
      copied[size_t(i)] = 1;
    });
  for (std::thread& t : copies) t.join();
  for (qsizetype i = 0; i < missing.size(); ++i)
    if (!copied[size_t(i)])
      throw Error(QStringLiteral("No se puede copiar el diseño de informe %1 en %2.").arg(missing[i], folder()));
}

}  // namespace cal::reportfolder
