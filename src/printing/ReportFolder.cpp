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

QString installedFolder() { return QDir(paths::installFolder()).filePath("TOLMAV"); }

QString folder() {
  const QString current = QDir::currentPath();
  return current.contains(QLatin1String("TOLMAV"), Qt::CaseSensitive) ? current : installedFolder();
}

QString path(const QString& file) { return QDir(folder()).filePath(file); }

void install() {
  const QDir into(installedFolder());
  if (!paths::ensureFolder(into.path()))
    throw Error(QStringLiteral("No se puede crear la carpeta de informes %1.").arg(QDir::toNativeSeparators(into.path())));
  QStringList missing, sources;
  for (const QString& file : reportchoice::all()) {
    if (QFile::exists(into.filePath(file))) continue;
    missing.append(file);
    sources.append(paths::resource("reports/" + file));
  }
  // Each copy waits until its file is on the disk; side by side, a first
  // start waits about once instead of once per layout.
  std::vector<char> copied(size_t(missing.size()), 0);
  std::vector<std::thread> copies;
  for (qsizetype i = 0; i < missing.size(); ++i)
    copies.emplace_back([&, i] {
      const QString target = into.filePath(missing[i]);
      if (!QFile::copy(sources[i], target)) return;
      // The program's copy may be read-only; the school's copy must be editable.
      QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
      copied[size_t(i)] = 1;
    });
  for (std::thread& t : copies) t.join();
  for (qsizetype i = 0; i < missing.size(); ++i)
    if (!copied[size_t(i)])
      throw Error(QStringLiteral("No se puede copiar el diseño de informe %1 en %2.")
                      .arg(missing[i], QDir::toNativeSeparators(into.path())));
}

}  // namespace cal::reportfolder
