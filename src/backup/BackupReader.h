#pragma once
#include <QHash>
#include <QString>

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
  // The path of a file by its name ("ALUMNOS"); its rows are read as they
  // are needed (dbf::Reader), never held whole.
  QString path(const QString& name) const;
  // Records in the file, deleted ones included: for a progress display.
  quint32 count(const QString& name) const;
  // The rows of a file as records of `def`, fields matched by name (the
  // student list shows "ALUMNOS" so).
  QList<Record> rowsAs(const QString& name, const schema::Table& def) const;
  // The fields of a stored table that a restore takes from its file.
  static QStringList fieldsTaken(const QString& table);

 private:
  QString folder_;
  struct Checked {
    QString path;
    quint32 count = 0;
  };
  const Checked& checked(const QString& name) const;

  QHash<QString, Checked> files_;
};

}  // namespace cal::backup
