#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/Progress.h"

#include "platform/ExcelWriter.h"

namespace cal {
class Database;

namespace exchange {
class RowTally;

// The working establishment's transcripts as two Excel 2.0 worksheets: the
// students (one row per transcript header, with the paper form of its last
// printing that is not annulled) and the transcript lines (one row per grade
// line and printing of its program), texts in place of catalogue codes.
// Changes no stored table.
class ExcelExport {
 public:
  ExcelExport(Database& db, const QString& cue, const QString& anexo) : db_(db), cue_(cue), anexo_(anexo) {}

  // The headers whose document type and program the establishment has.
  qint64 listed();
  excel::Sheet students();
  excel::Sheet lines();

  // Writes both sheets, only once both names are known, one file's rows held
  // at a time. Returns every path written, students first.
  QStringList write(const QString& studentsName, const QString& linesName, const Progress& progress = {});

  // ".xls" when the name the user typed has no extension.
  static QString withExtension(const QString& name);
  // A worksheet of that age holds 16,383 records under its names: a longer
  // sheet continues in "name_2.xls", "name_3.xls" … beside the first, so
  // nothing is cut. Returns the paths written.
  static QStringList writeSplit(const QString& name, const excel::Sheet& sheet, int perFile = excel::kMaxRecords);

 private:
  static QStringList studentColumns();
  static QString studentsSql();
  static QStringList lineColumns();
  static QString linesSql();
  static QList<excel::Column> sheetColumns(const QStringList& columns);
  // Where the grade line's document sits in a row of linesSql().
  static constexpr int kLineTipodoc = 2, kLineDocumento = 3;
  // Whether a row, as the query gives it, goes into the sheet.
  using Keep = std::function<bool(const QVariantList&)>;
  // The documents of the listed headers, as documentKey() gives them.
  QSet<QString> listedDocuments();
  // A transcript line is kept when its document is a listed header's: one
  // look-up in a set made once, where the same test in the query would run a
  // sub-query for every grade line.
  Keep listedLines();
  // The rows of `sql` that `keep` takes (all without it) as worksheet values
  // of `columns`, one at a time.
  void eachRow(const QStringList& columns, const QString& sql, const std::function<void(const QVariantList&)>& each,
               const Keep& keep = {});
  excel::Sheet sheet(const QStringList& columns, const QString& sql, const Keep& keep = {});
  // Writes the rows into `name` and the files it continues in. Returns the paths.
  QStringList writeRows(const QString& name, const QStringList& columns, const QString& sql, RowTally& tally,
                        const Keep& keep = {});

  Database& db_;
  QString cue_, anexo_;
};

}  // namespace exchange
}  // namespace cal
