#pragma once
#include <QHash>
#include <QString>

#include "platform/Dbf.h"
#include "store/Record.h"

namespace cal::backup {

// The 18 files of a backup folder, read and checked before anything stored is
// touched: a folder that lacks a file, holds a file that cannot be read, or a
// file without a field the restore takes from it, is refused naming the file.
class BackupReader {
 public:
  // Throws cal::Error naming the file and what is wrong with it.
  explicit BackupReader(const QString& folder);

  const QString& folder() const { return folder_; }
  // The rows of a file by its name ("ALUMNOS"), fields as the file has them.
  const dbf::Table& file(const QString& name) const;
  // The rows of a file as records of `def`, fields matched by name (the
  // student list shows "ALUMNOS" so).
  QList<Record> rowsAs(const QString& name, const schema::Table& def) const;
  // The fields of a stored table that a restore takes from its file.
  static QStringList fieldsTaken(const QString& table);

 private:
  QString folder_;
  QHash<QString, dbf::Table> files_;
};

}  // namespace cal::backup
