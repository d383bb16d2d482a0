#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// Backup and restore on the whole installation, and the Excel export of the
// principal establishment: the backup beside cp of the same bytes, the restore
// into an empty installation beside sqlite3 importing the same rows as CSV,
// the export beside sqlite3 writing the same tables' rows as CSV.
class BackupSteps {
 public:
  explicit BackupSteps(BenchInstall& install);
  ~BackupSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
