#pragma once
#include <optional>

#include "store/Record.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// Loading a stored transcript into the editor's working tables, as the
// editor's opening and its search do: the grade lines with the names stored
// in them, the header copy with its catalogue texts, the program copy and a
// fresh printing record.
class TranscriptLoading {
 public:
  TranscriptLoading(Database& db, WorkingTranscript& working) : db_(db), w_(working) {}

  // The establishment's first program in stored order, withdrawn or not.
  std::optional<Record> firstProgram(const QString& cue, const QString& anexo);
  // The transcript of the program's first grade line in key order: lowest
  // document type, then lowest document number as text ("123" before "45").
  std::optional<TranscriptKey> firstTranscript(const QString& cue, const QString& anexo, qint64 program);

  // Deals the transcript's grade lines of years 1 to 7 into the year tables
  // (subject-code order), fills the header copy (left empty when the header
  // row, its document type or its program is missing), copies the program
  // and makes the printing record. Returns the program summary.
  QString load(const TranscriptKey& key);

  // The stored lines of years 1 to 7 as year-table rows, with the names and
  // stamps stored in them.
  WorkingTranscript::Years storedLines(const TranscriptKey& key);
  // The header row of the key with destipo and descarr; `requireTexts`
  // drops a row whose document type or program is missing, as loading does.
  std::optional<Record> headerOf(const TranscriptKey& key, bool requireTexts);

 private:
  Database& db_;
  WorkingTranscript& w_;
};

}  // namespace cal
