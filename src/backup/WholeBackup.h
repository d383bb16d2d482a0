#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Progress.h"
#include "store/Record.h"

namespace cal {
class Database;

namespace backup {

// A backup folder that holds a copy of the database itself (validez.db): the
// rescue backup of a first start that found a database without its marker,
// or the tables saved before a restore. The copy keeps every table whole,
// every row and field as it was, so it is restored so: without the refill
// rules of the 18 files, which are for backups that hold only listed rows.
class WholeBackup {
 public:
  // Whether the folder holds a database copy (its name in any case).
  static bool holds(const QString& folder);

  // Reads and checks the copy through `db`, attached only for the while:
  // readable, a database with its `alumnos` table, and every value of a
  // column the restore takes of that column's type and within its width.
  // Throws cal::Error naming the file and what is wrong with it (the table
  // and column of a wrong value).
  WholeBackup(Database& db, const QString& folder);

  const QString& folder() const { return folder_; }
  // The stored tables the copy lacks (or holds with none of their fields),
  // which a restore empties.
  const QStringList& lacking() const { return lacking_; }
  // Every transcript header of the copy, ordered by surname, then names: the
  // rowids in the copy, for a list read a page at a time.
  QList<qint64> studentKeys() const;
  // The headers of those rowids, in their order, with their document-type
  // text and their program's two titles, as records of `def` (fields matched
  // by name). Throws cal::Error.
  QList<Record> students(const schema::Table& def, const QList<qint64>& keys) const;

  // Called before each table is refilled (its name).
  std::function<void(const QString& table)> onTable;
  // Told how far the restore has come (rows saved first, then rows restored).
  exchange::Progress progress;

  // Saves the tables as they are as a backup of their own under `root`
  // (Resguardo), then gives every stored table the copy's rows, all in one
  // transaction; a table the copy lacks is emptied. Returns the folder of
  // the tables as they were. Throws cal::Error (nothing stored changed then).
  QString restore(const QString& root, const QDateTime& now);

 private:
  // The columns of a stored table the copy has, or an empty list.
  QStringList columnsOf(const QString& table) const { return columns_.value(table); }
  QString column(const QString& table, const QString& alias, const QString& name) const;
  void checkValues(const QString& where) const;

  Database& db_;
  QString folder_;
  QString file_;
  QHash<QString, QStringList> columns_;
  QStringList lacking_;
};

}  // namespace backup
}  // namespace cal
