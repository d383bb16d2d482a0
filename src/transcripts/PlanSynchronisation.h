#pragma once
#include <functional>

#include "transcripts/TranscriptKey.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// actual_analitico: a transcript taken up again ("Modificar", reopening) is
// compared, year by year, with its program's study plan by the number of
// named subjects only. When some year differs and the user agrees, the seven
// year tables are rebuilt from the plan's active subjects, each keeping its
// stored grade line or starting blank as the user chooses. Only the year
// tables change: what is rebuilt is stored by a later save, and subjects the
// rebuild drops keep their stored lines.
class PlanSynchronisation {
 public:
  PlanSynchronisation(Database& db, WorkingTranscript& working) : db_(db), w_(working) {}

  // The two questions, answered by the caller: true for Yes.
  struct Questions {
    std::function<bool()> update;  // actualiza
    std::function<bool()> blank;   // blanquea
  };

  enum class Decision { InStep, Declined, Keep, Blank };

  // Whether a year in which the plan has named active subjects holds another
  // number of named rows.
  bool outOfStep(const QString& cue, const QString& anexo, qint64 program);
  // Compares and asks; writes nothing.
  Decision decide(const TranscriptKey& key, const Questions& ask);
  // Rebuilds the year tables when the decision is Keep or Blank. `key` names
  // the establishment, the program and the stored lines kept.
  void apply(Decision decision, const TranscriptKey& key);
  // The whole step as the editor takes it.
  Decision run(const TranscriptKey& key, const Questions& ask);

  // The rows of the rebuild: the plan's active subjects of years 1 to 7 in
  // subject-code order, with the stored line's grades when `keep`.
  WorkingTranscript::Years rebuilt(const TranscriptKey& key, bool keep);

 private:
  Database& db_;
  WorkingTranscript& w_;
};

}  // namespace cal
