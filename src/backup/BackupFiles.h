#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Dbf.h"

namespace cal::backup {

// One table file of a backup folder and the stored table it comes from and
// goes back into.
struct BackupFile {
  QString file;   // "ALUMNOS", without the extension
  QString table;  // "alumnos"
};

// The 18 files in the order a backup writes them.
const QList<BackupFile>& backupFiles();
// The file name on disk: "ALUMNOS.dbf".
QString fileName(const BackupFile& f);
// The fields of "ALUMNOS": every alumnos field, then the document-type text,
// the program's two title texts and a tick column.
QList<dbf::Field> studentFileFields();

}  // namespace cal::backup
