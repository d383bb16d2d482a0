#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// Steps of the real screens, built and shown offscreen: what the user waits
// for, widgets included, beside the plain reading of the rows they show.
class ScreenSteps {
 public:
  explicit ScreenSteps(BenchInstall& install);
  ~ScreenSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
