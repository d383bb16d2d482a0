#pragma once
#include <QList>
#include <QString>

#include "exchange/ExchangeFiles.h"
#include "platform/Messages.h"
#include "platform/Progress.h"

namespace cal {
class Database;
class Record;

namespace exchange {

// Reads an exchange set from a folder into the working tables: each file's
// accepted rows into its working table, its rejected rows, with the reason,
// into its rejected-row table, which gathers every read since prepare().
class SetReader {
 public:
  explicit SetReader(Database& db) : db_(db) {}

  // Makes the ten working tables and the ten rejected-row tables, empty.
  void prepare();

  // The message of the first file of the set that the folder lacks; none
  // when all ten are there.
  static Refusal missingFile(const QString& folder, const QString& prefix);

  struct Outcome {
    qint64 students = 0;  // accepted student rows
    qint64 rejected = 0;  // rows rejected by this read, in every file
    bool accepted() const { return students > 0 && rejected == 0; }
  };
  // Replaces the working tables' rows with the set's. Call after missingFile
  // found nothing missing.
  Outcome read(const QString& folder, const QString& prefix, const Progress& progress = {});

  // The students read, as their rows of the working table in the set's order,
  // and those rows' records: the import grid reads them a page at a time.
  QList<qint64> studentKeys();
  QList<Record> students(const QList<qint64>& keys);

  // The rejected-row table of a file: its line's fields, then the reason.
  static const schema::Table& errorTable(const ExchangeFile& f);

 private:
  Database& db_;
};

}  // namespace exchange
}  // namespace cal
