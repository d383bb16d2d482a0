#pragma once
#include <QString>

#include "store/Database.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"
#include "store/Record.h"

namespace cal {

// Writes the converted rows of one table: texts cut to their fields, keys
// looked up before each insert (the first row of a key wins), the progress
// label per row read, and the row named in any error.
class ConvertedRows {
 public:
  ConvertedRows(Database& db, const Progress& progress, QString table, QString label)
      : db_(db), progress_(progress), table_(std::move(table)), label_(std::move(label)) {}

  // Shows "<LABEL> : Registro n" for the n-th row read (from 1).
  void next(int position);
  Record blank() const { return Record(schema::table(table_)); }
  // A blank row holding the previous row's establishment key, converted.
  Record keyed(const PreviousRow& row) const;
  // Sets a text field, cut to its width; characters the tables cannot hold become "?".
  static void setText(Record& r, const QString& field, const QString& text);
  // Inserts unless the establishment key does not fit or a unique key is
  // already taken; returns whether the row was written.
  bool add(const Record& r);
  // The current row's place, for messages.
  QString where() const { return current_; }

 private:
  bool keyTaken(const Record& r);

  Database& db_;
  const Progress& progress_;
  QString table_;
  QString label_;
  QString current_;
};

}  // namespace cal
