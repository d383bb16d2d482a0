#pragma once
#include <QList>
#include <functional>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {

// A table of steps with the state they share. The runner makes each table
// just before its steps run and frees it once they have, so that what one
// table holds (the search's list, a backup to restore) weighs on no other
// table's peak memory.
struct StepTable {
  using Maker = std::function<StepTable()>;

  std::shared_ptr<void> state;
  QList<Step> steps;

  template <class Steps, class... Args>
  static StepTable made(Args&&... args) {
    auto state = std::make_shared<Steps>(std::forward<Args>(args)...);
    QList<Step> steps = state->steps();
    return {std::move(state), std::move(steps)};
  }
};

}  // namespace cal::bench
