#pragma once
#include <QList>

#include "store/Record.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// The program chooser's side that opens no window: the list of the
// establishment's active programs it offers, and the year-table rows a chosen
// program brings: the student's stored grade lines of that program, named as
// the plan names them now, or else the plan's active subjects with grade 0
// and the catalogues' default entries.
class ProgramChoice {
 public:
  explicit ProgramChoice(Database& db) : db_(db) {}

  // wcarrer afresh: active programs with a known title type, stored order.
  QList<Record> list(const QString& cue, const QString& anexo);

  struct Defaults {
    qint64 gradeType = 0, condition = 0, establishment = 0;
  };
  // Each catalogue's entry marked default (the first in code order), else 0.
  Defaults defaults(const QString& cue, const QString& anexo);

  WorkingTranscript::Years rows(const QString& cue, const QString& anexo, qint64 program, qint64 tipodoc,
                                const QString& documento);

 private:
  WorkingTranscript::Years storedRows(const QString& cue, const QString& anexo, qint64 program, qint64 tipodoc,
                                      const QString& documento, bool& any);
  WorkingTranscript::Years planRows(const QString& cue, const QString& anexo, qint64 program);

  Database& db_;
};

}  // namespace cal
