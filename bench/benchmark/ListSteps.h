#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The long lists the export screens open on, read as the screens read them,
// and the marking of the listed transcripts exported, beside the same rows
// by plain SQLite (names in byte order, documents matched as stored).
class ListSteps {
 public:
  explicit ListSteps(BenchInstall& install);
  ~ListSteps();
  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
