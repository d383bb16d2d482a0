#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The transcript editor's interactive steps, each beside its plain
// reference. The list keeps what the steps share alive as long as it lives.
class EditorSteps {
 public:
  explicit EditorSteps(BenchInstall& install);
  ~EditorSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
