#pragma once
#include <QList>
#include <QString>

#include "backup/BackupFiles.h"
#include "platform/Dbf.h"
#include "store/Schema.h"

namespace cal::backup {

// What one file of a backup holds and in what order: the statement that
// reads its rows, the columns that make a row's key (of the rows that
// follow one another with the same key only the first is written; none:
// every row), and the file's fields. The statement's first columns are the
// stored table's fields in order, each written as the table holds it
// (normalised by its type); any further column is written as its text, and
// a field past the statement's columns is a tick column written unticked.
struct BackupQuery {
  const schema::Table* table = nullptr;
  QString sql;
  QList<int> key;
  QList<dbf::Field> fields;
};

BackupQuery backupQuery(const BackupFile& f);

// The condition a listed transcript header (aliased a) meets: its document
// type and its program exist in its own establishment.
QString listedCondition();
// The listed headers' statement of "ALUMNOS", its rows read from `from`
// (aliased a, with its own condition and order).
QString listedStudentsFrom(const QString& from);

}  // namespace cal::backup
