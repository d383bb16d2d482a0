#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {

// The program's start-up, from starting the process to its main window shown
// and taking events: the first start that builds the database, a start on an
// installation with no transcripts and one on the installation measured;
// beside them a bare Qt window program that waits as long in its first window.
// Each start runs on a copy of its own, so the program never meets the
// benchmark's open connections.
class StartupSteps {
 public:
  // `programFiles` and `emptyProgramFiles` hold a Caldrimo folder each; an
  // empty `emptyProgramFiles` leaves that step out.
  StartupSteps(const QString& programFiles, const QString& emptyProgramFiles);
  ~StartupSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
