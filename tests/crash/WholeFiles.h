#pragma once
#include <QString>
#include <QStringList>

namespace cal::test {

// The files under `root` that stand under their final name but are not
// whole, each with what is wrong: a DBF table whose records or end mark are
// cut short, a workbook whose records stop before their end record, a
// backup folder that lacks one of its tables, an exchange set that lacks
// one of its ten files or ends a file inside a line. Files and folders still being
// written (".incompleto", a save file's temporary name) are not looked at.
QStringList brokenFiles(const QString& root);

// The backup folders under `root`'s Resguardo, by their final names.
QStringList backupFolders(const QString& resguardo);

}  // namespace cal::test
