#pragma once
#include <QList>
#include <QTextStream>

#include "benchmark/Step.h"

namespace cal::bench {

// Runs each step several times, the two sides taking turns, and prints its
// median times, their ratio and whether it meets the aims; then the
// process's peak memory. It judges nothing: the figures are for reading.
class StepRunner {
 public:
  static constexpr double kAimMegabytes = 200.0;

  StepRunner(QTextStream& out, int runs) : out_(out), runs_(runs) {}

  void run(const QList<Step>& steps);
  // ru_maxrss in megabytes.
  static double peakMegabytes();

 private:
  QTextStream& out_;
  int runs_;
};

}  // namespace cal::bench
