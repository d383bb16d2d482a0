#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/Progress.h"

namespace cal {
class Database;
namespace exchange {
class RowTally;
}

namespace backup {
using exchange::RowTally;

// The listed transcript headers in the order of "ALUMNOS" (surname, then
// names), each with the document-type text and the program's two title
// texts after the alumnos fields.
void eachListedStudent(Database& db, const std::function<void(const QVariantList& row)>& each);
// For a list read as it is shown: the rowids of up to `count` of the same
// transcripts in that order, those after the one `after` names (its
// surname, names and rowid; empty: from the first), which moves to the last
// one given; and the rows of some of them in the order of `keys`.
QList<qint64> listedStudentKeys(Database& db, QVariantList& after, int count);
void eachListedStudent(Database& db, const QList<qint64>& keys,
                       const std::function<void(const QVariantList& row)>& each);

// Writes the 18 backup files of the stored tables into `folder` (made when
// missing): the listed transcript headers (those whose document type and
// program exist in their establishment) with the establishments, programs,
// subjects and grade lines they reach, and the other tables whole. Rows
// stream from the database to the files; `progress`, when given, counts
// them (by the stored tables' sizes). Throws cal::Error.
void writeBackupFiles(Database& db, const QString& folder, RowTally* progress = nullptr);
// The rows of the stored tables a backup goes through: what its progress counts to.
qint64 rowsToBackUp(Database& db);

// The day's backup under `root` (Resguardo): the files are written beside the
// folder "yyyymmdd" and take its place only when all are complete, so a
// failed backup leaves the day's earlier folder as it was. Returns the
// folder. Throws cal::Error.
QString makeDayBackup(Database& db, const QString& root, const QDate& day, const exchange::Progress& progress = {});

// A backup of the tables as they are now, in a folder of its own named by
// the date and time ("yyyymmdd_hhmmss"); besides the 18 files it holds the
// database itself (validez.db), which keeps every row and field whole.
// Returns the folder. Throws cal::Error.
QString makeTimedBackup(Database& db, const QString& root, const QDateTime& at, RowTally* progress = nullptr);

}  // namespace backup
}  // namespace cal
