#pragma once
#include <QList>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The pending and printed listings: each query into wanaliticos beside the
// same joins run by plain SQLite, and the listing's preview laid out whole
// with its first page drawn as the preview shows it.
class ListingSteps {
 public:
  explicit ListingSteps(BenchInstall& install) : install_(install) {}
  QList<Step> steps();

 private:
  BenchInstall& install_;
};

}  // namespace cal::bench
