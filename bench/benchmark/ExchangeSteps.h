#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The exchange between installations on the whole installation: writing the
// set of every printed transcript of the principal establishment, and reading,
// checking and merging it into an empty installation; beside them the sqlite3
// program writing the same rows as CSV and importing them into an empty
// database.
class ExchangeSteps {
 public:
  explicit ExchangeSteps(BenchInstall& install);
  ~ExchangeSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
