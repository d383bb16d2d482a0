#pragma once
#include <QString>

namespace cal::bench {

// The figures of one side of a step over its timed runs, in milliseconds.
struct Timing {
  double median = 0;
  double min = 0;
  double max = 0;
};

// What the runner measured of one step.
struct StepResult {
  QString name;
  bool built = true;  // false while the program's operation is not there
  int runs = 0;
  Timing ours;
  Timing plain;
  double ratio = 0;
  // False where the reference only reads the rows the step draws: a ratio
  // to work that draws nothing would mean nothing, and is not shown.
  bool hasRatio = true;
  QString aims;  // the aims in words, "<100 ms, <=5x"
  bool met = false;
  double peakMegabytes = 0;  // while this step ran, warm-up included
};

}  // namespace cal::bench
