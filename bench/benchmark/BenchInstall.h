#pragma once
#include <QList>
#include <QTemporaryDir>
#include <memory>

#include "benchmark/PlainConnection.h"
#include "transcripts/TranscriptKey.h"
#include "store/Database.h"

namespace cal::bench {

// A copy of a generated installation for the benchmark to write into, so the
// generated one stays as it was; ProgramFiles names the copy while the
// benchmark runs. Both connections are open on it: the program's Database
// and the plain reference's.
class BenchInstall {
 public:
  // `programFiles` is the folder holding the generated Caldrimo folder.
  explicit BenchInstall(const QString& programFiles);

  Database& db() { return *db_; }
  PlainConnection& plain() { return *plain_; }

  // The principal establishment and the transcripts the steps work on: open
  // transcripts (neither closed, printed, exported nor withdrawn) of its
  // program with the most lines, so each step meets the largest ones.
  QString cue, anexo;
  qint64 largestProgram = 0;
  QList<TranscriptKey> open;
  // A key of that program that no stored transcript has.
  TranscriptKey newKey(int run, bool plain) const;

 private:
  QTemporaryDir scratch_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<PlainConnection> plain_;
};

}  // namespace cal::bench
