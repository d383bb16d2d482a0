#pragma once
#include <QList>
#include <memory>
#include <string>

#include "benchmark/PlainConnection.h"
#include "benchmark/PlainStatement.h"
#include "transcripts/TranscriptKey.h"

namespace cal::bench {

// The transcript editor's steps written the plainest way: SQLite's C calls
// on statements prepared once, reading and writing the same rows as the
// editor's operations (the working tables included), with none of the
// program's layers. It is the yardstick of the benchmark's ratios.
class PlainEditor {
 public:
  explicit PlainEditor(PlainConnection& c);
  ~PlainEditor();

  // The working tables afresh, the principal establishment, the first
  // transcript of its first program loaded.
  void open();
  // The lists the editor's screen fills when it opens: document types, copy
  // kinds and the three catalogues of the year grids.
  void readOpeningLists();
  // The transcript's lines of years 1 to 7 into the year tables, its header
  // with its texts, its program and a fresh printing record.
  void load(const TranscriptKey& key);
  // The chooser's list of active programs, then the hand-back: the program
  // copy and the year tables from the student's stored lines or the plan.
  void choose(const TranscriptKey& key);
  // A new header and the year tables' lines stored under `key`, in one transaction.
  void saveNew(const TranscriptKey& key);
  // The stored transcript `from` moved to `to` with its printing records,
  // then its header and lines written from the working tables.
  void changeKey(const TranscriptKey& from, const TranscriptKey& to);
  // Removes a saved transcript (the tidy-up after saveNew).
  void remove(const TranscriptKey& key);
  // Puts a grade on every line of the year tables.
  void gradeEveryLine();

 private:
  struct Statements;
  void makeWorkingTables();
  void clearYears();
  void copyRow(PlainStatement& from, PlainStatement& into);
  void bindKey(PlainStatement& st, const TranscriptKey& key, int first = 1);
  // The year tables' lines stored under `key`: updated in place when `update`
  // finds them, inserted otherwise.
  void writeLines(const TranscriptKey& key, bool update);

  PlainConnection& c_;
  std::unique_ptr<Statements> s_;
  std::string workingTables_, listTable_;
};

}  // namespace cal::bench
