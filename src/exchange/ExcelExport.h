#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Progress.h"

#include "platform/ExcelWriter.h"
#include "store/EstablishmentKey.h"

namespace cal {
class Database;

namespace exchange {
class LineLookups;
class RowTally;

// The principal establishment's transcripts as two Excel 2.0 worksheets: the
// students (one row per transcript header, with the paper form of its last
// printing that is not annulled) and the transcript lines (one row per grade
// line and printing of its program), texts in place of catalogue codes.
// Changes no stored table.
class ExcelExport {
 public:
  ExcelExport(Database& db, const QString& cue, const QString& anexo) : db_(db), establishment_{cue, anexo} {}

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

 // The statements the two worksheets are read by, the establishment's cue and
  // anexo bound as ?1 and ?2 (the benchmark's reference runs them too).
  static QString studentsSql();
  static QString linesSql();

 private:
  static QStringList studentColumns();
  static QStringList lineColumns();
  static QList<excel::Column> sheetColumns(const QStringList& columns);
  // Changes a row as the query gives it into the sheet's; false leaves it out.
  using Fill = std::function<bool(QVariantList&)>;
  // The transcript lines' texts in place of their codes, the lines of no
  // listed header or of a program or subject the establishment lacks left out.
  Fill lineTexts();
  // The rows of `sql` as worksheet values of `columns`, one at a time, each
  // through `fill` first when there is one.
  void eachRow(const QStringList& columns, const QString& sql, const std::function<void(const QVariantList&)>& each,
               const Fill& fill = {});
  excel::Sheet sheet(const QStringList& columns, const QString& sql, const Fill& fill = {});
  // Writes the rows into `name` and the files it continues in, cells straight
  // from the stored rows; `lookups`, when given, put the lines' texts in place
  // of their codes. Returns the paths.
  QStringList writeRows(const QString& name, const QStringList& columns, const QString& sql, RowTally& tally,
                        LineLookups* lookups = nullptr);

  Database& db_;
  EstablishmentKey establishment_;
};

}  // namespace exchange
}  // namespace cal
