#pragma once
#include <QList>
#include <QTextStream>

#include "benchmark/Step.h"
#include "benchmark/StepResult.h"

namespace cal::bench {

// Runs each step several times, the two sides taking turns, and prints its
// median times, their ratio and whether it meets the aims, with the peak
// memory while it ran. It judges nothing: the figures are for reading.
class StepRunner {
 public:
  static constexpr double kAimMegabytes = 200.0;

  StepRunner(QTextStream& out, int runs) : out_(out), runs_(runs) {}

  QList<StepResult> run(const QList<Step>& steps);
  // ru_maxrss in megabytes: the process's peak over its whole life.
  static double peakMegabytes();

 private:
  StepResult runOne(const Step& s);

  QTextStream& out_;
  int runs_;
};

}  // namespace cal::bench
