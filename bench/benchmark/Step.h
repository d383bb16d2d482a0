#pragma once
#include <QString>
#include <functional>

namespace cal::bench {

// One interactive step measured by the benchmark: the program's own
// operation and the same rows read or written by plain SQLite calls. Each
// side is given the run's number (so runs can take different rows) and may
// have an untimed set-up before its run and an untimed tidy-up after it
// that puts the installation back as it was.
struct Step {
  using Run = std::function<void(int run)>;
  QString name;
  Run ours;  // empty while the operation is not there to measure
  Run plain;
  Run beforeOurs = {};
  Run beforePlain = {};
  Run afterOurs = {};
  Run afterPlain = {};
  // Aims the step is judged by; an aimMs of 0 sets no time aim, an aimRatio
  // of 0 no ratio aim (where the plain side only reads the rows and the
  // step's work is drawing them).
  double aimMs = 100.0;
  double aimRatio = 5.0;
  // At most this many timed runs of a slow step; 0 takes the benchmark's number.
  int runs = 0;
  // The peak memory in megabytes of a step whose work runs in another
  // process; empty: the benchmark's own peak while the step ran.
  std::function<double()> peakMegabytes = {};
  // Untimed, once before the step's first run and before its peak memory is
  // taken from: the state the step works on, as the screen would already
  // hold it (the search's list for its filters).
  std::function<void()> prepare = {};
};

}  // namespace cal::bench
