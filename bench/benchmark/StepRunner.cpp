/*
 * Runs each wanted step in rounds, the program's side first and the plain side after it, and turns
 * the collected times into medians, a ratio and a verdict. Hooks run outside the clock. Tables are
 * made one at a time, and each result is printed as soon as its step ends.
 */
#include "benchmark/StepRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "benchmark/PeakMemory.h"

namespace cal::bench {
namespace {

double timed(const Step::Run& side, int run) {
  const auto start = std::chrono::steady_clock::now();
  side(run);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its list by value because it sorts it. An even count averages the middle two, so 1, 2, 3,
// 10 gives 2.5; no times at all, as for a step not built, give zeros.
Timing timingOf(QList<double> v) {
  if (v.isEmpty()) return {};
  std::sort(v.begin(), v.end());
  const qsizetype n = v.size();
  return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.first(), v.last()};
}

QString spread(const Timing& t) {
  return QString("%1 (%2-%3)").arg(t.median, 0, 'f', 2).arg(t.min, 0, 'f', 2).arg(t.max, 0, 'f', 2);
}

}  // namespace

double StepRunner::peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

StepResult StepRunner::runOne(const Step& s) {
  StepResult r;
  r.name = s.name;
  r.built = bool(s.ours);
  // A step can lower the number of runs but not raise it: 50 against a runner set to 20 gives 20.
  r.runs = s.runs > 0 ? std::min(s.runs, runs_) : runs_;
  if (s.prepare) s.prepare();
  PeakMemory::restart();
  QList<double> ours, plain;
  // The first round warms the page cache and prepares nothing lasting; it is not counted.
  for (int run = 0; run <= r.runs; ++run) {
    double o = 0;
    if (s.ours) {
      if (s.beforeOurs) s.beforeOurs(run);
      o = timed(s.ours, run);
      if (s.afterOurs) s.afterOurs(run);
    }
    if (s.beforePlain) s.beforePlain(run);
    const double p = timed(s.plain, run);
    if (s.afterPlain) s.afterPlain(run);
    // With 3 runs the sides are called with 0 to 3, and the figures come from 1 to 3.
    if (run == 0) continue;
    if (s.ours) ours.append(o);
    plain.append(p);
  }
  r.peakMegabytes = s.peakMegabytes ? s.peakMegabytes() : PeakMemory::megabytes();
  r.ours = timingOf(ours);
  r.plain = timingOf(plain);
  // A plain median of 0 gives ratio 0 instead of a division by zero.
  r.ratio = r.plain.median > 0 ? r.ours.median / r.plain.median : 0;
  r.hasRatio = s.aimRatio > 0;
  QStringList aims;
  if (s.aimMs > 0) aims.append(QString("<%1 ms").arg(s.aimMs));
  if (s.aimRatio > 0) aims.append(QString("<=%1x").arg(s.aimRatio));
  r.aims = aims.join(", ");
  // The time aim is strict and the ratio aim inclusive: 100 ms misses "<100 ms", while 5.0 meets
  // "<=5x". An aim of 0 counts as met.
  r.met = r.built && (s.aimMs <= 0 || r.ours.median < s.aimMs) && (s.aimRatio <= 0 || r.ratio <= s.aimRatio);
  return r;
}

void StepRunner::print(const StepResult& r) {
  if (!r.built) {
    out_ << QString("%1 %2 %3 %4  %5\n").arg(r.name, -46).arg("-", 24).arg(spread(r.plain), 24).arg("-", 7).arg(
        "operation not built yet");
  } else {
    out_ << QString("%1 %2 %3 %4  %5\n")
                .arg(r.name, -46)
                .arg(spread(r.ours), 24)
                .arg(spread(r.plain), 24)
                .arg(r.hasRatio ? QString::number(r.ratio, 'f', 2) : QString("-"), 7)
                .arg(QString("%1 (%2)  %3 MB").arg(r.met ? "met" : "missed", r.aims).arg(r.peakMegabytes, 0, 'f', 1));
  }
  out_.flush();
}

QStringList StepRunner::names(const QList<StepTable::Maker>& tables, const Wanted& wanted) {
  QStringList out;
  // Making a table builds its state even though no step runs. The loop keeps the unnamed table
  // alive until its names are read, then frees it.
  for (const StepTable::Maker& make : tables)
    for (const Step& s : make().steps)
      if (wanted(s)) out.append(s.name);
  return out;
}

QList<StepResult> StepRunner::run(const QList<StepTable::Maker>& tables, const Wanted& wanted) {
  out_ << QString("%1 %2 %3 %4  %5\n")
              .arg("step", -46)
              .arg("ours ms (min-max)", 24)
              .arg("plain ms (min-max)", 24)
              .arg("ratio", 7)
              .arg("aims; peak MB while the step ran");
  QList<StepResult> results;
  for (const StepTable::Maker& make : tables) {
    // Local to the loop body, so the state is freed before the next table is made.
    const StepTable table = make();
    for (const Step& s : table.steps) {
      if (!wanted(s)) continue;
      results.append(runOne(s));
      print(results.last());
    }
  }
  // Each step restarts the high-water mark, so the run's peak is the largest of theirs.
  double mb = peakMegabytes();
  for (const StepResult& r : results) mb = std::max(mb, r.peakMegabytes);
  out_ << QString("peak memory of the whole run %1 MB  %2\n")
              .arg(mb, 0, 'f', 1)
              .arg(mb < kAimMegabytes ? "met (<200 MB)" : "missed (<200 MB)");
  out_.flush();
  return results;
}

}  // namespace cal::bench
