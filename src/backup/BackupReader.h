#pragma once
#include <QHash>
#include <QString>

#include "platform/Dbf.h"
#include "store/Record.h"

namespace cal::backup {
struct BackupFile;

// The 18 files of a backup folder, read and checked before anything stored is
// touched, from their headers alone: a folder that lacks a file, or holds a
// file that cannot be read, whose size does not agree with its header, that
// is not in the Windows-1252 code page, or with a field the restore takes of
// another type than this program writes, or without a field of its table's
// key, is refused naming the file (and the field). Any other field the file
// lacks takes its empty value.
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
  // The places of a file's records not marked deleted, in the file's order:
  // the student list reads "ALUMNOS" a page at a time by them.
  QList<qint64> places(const QString& name) const;
  // The records at those places, as records of `def`, fields matched by name;
  // a place the file no longer has gives none.
  QList<Record> rowsAs(const QString& name, const schema::Table& def, const QList<qint64>& places) const;
  // The fields of a stored table that a restore takes from its file.
  static QStringList fieldsTaken(const QString& table);
  // The key by which a restore keeps one row of a table (the first row met
  // with it); empty for the tables restored whole.
  static QStringList restoreKey(const QString& table);
  // The fields that tell a table's rows apart, which its file must have.
  static QStringList keyFields(const QString& table);

 private:
  static void checkFields(const BackupFile& f, const QList<dbf::Field>& present, const QString& where);

  QString folder_;
  struct Checked {
    QString path;
    quint32 count = 0;
  };
  const Checked& checked(const QString& name) const;

  QHash<QString, Checked> files_;
};

}  // namespace cal::backup
