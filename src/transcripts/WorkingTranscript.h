#pragma once
#include <QList>
#include <array>
#include <optional>

#include "store/Record.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/TranscriptTables.h"

namespace cal {
class Database;

// The transcript editor's working tables in the working database, shared with
// its chooser, the quick-add screens and the printing side:
// westablecimientos (the principal establishment), wcarreras (the transcript's
// program; codigo 0 when none is chosen), walumnos (the header on screen),
// wprimero ... wseptimo (the subject lines of years 1 to 7), wasignaturas
// (the lines a save gathers), wanaliticos and wimpresiones (the printing
// record of the loaded transcript). Rows keep the order they were added in.
class WorkingTranscript {
 public:
  using Years = std::array<QList<Record>, transcript_tables::kYears>;

  explicit WorkingTranscript(Database& db) : db_(db) {}

  // Makes every table afresh and empty.
  void make();

  std::optional<Record> establishment();
  void setEstablishment(const Record& row);

  std::optional<Record> program();
  // The program's code, 0 when none is chosen.
  qint64 programCode();
  void setProgram(const Record& row);
  void clearProgram();

  std::optional<Record> header();
  void setHeader(const Record& row);
  void clearHeader();

  QList<Record> lines(int year);
  Years allLines();
  void setLines(int year, const QList<Record>& rows);
  void setAllLines(const Years& years);
  void setLine(int year, int index, const Record& row);
  void appendBlank(int year);

  // Makes wasignaturas anew from the seven year tables, in year order.
  QList<Record> gather();

  // wimpresiones anew with one row carrying the transcript's key.
  void makePrintingRecord(const TranscriptKey& key);
  std::optional<Record> printingRecord();

 private:
  Database& db_;
};

}  // namespace cal
