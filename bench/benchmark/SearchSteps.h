#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The transcript search, closing and reopening and the plan
// synchronisation, each beside the plain reading or writing of its rows.
class SearchSteps {
 public:
  explicit SearchSteps(BenchInstall& install);
  ~SearchSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
