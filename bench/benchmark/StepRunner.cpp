#include "benchmark/StepRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace cal::bench {
namespace {

double timed(const Step::Run& side, int run) {
  const auto start = std::chrono::steady_clock::now();
  side(run);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double medianOf(QList<double> v) {
  if (v.isEmpty()) return 0;
  std::sort(v.begin(), v.end());
  const qsizetype n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

double StepRunner::peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void StepRunner::run(const QList<Step>& steps) {
  out_ << QString("%1 %2 %3 %4  %5\n")
              .arg("step", -36)
              .arg("ours ms", 10)
              .arg("plain ms", 10)
              .arg("ratio", 7)
              .arg("aims (<100 ms and <=5x unless told), peak MB so far");
  for (const Step& s : steps) {
    QList<double> ours, plain;
    // The first round warms the page cache and prepares nothing lasting; it is not counted.
    for (int run = 0; run <= runs_; ++run) {
      double o = 0;
      if (s.ours) {
        if (s.beforeOurs) s.beforeOurs(run);
        o = timed(s.ours, run);
        if (s.afterOurs) s.afterOurs(run);
      }
      if (s.beforePlain) s.beforePlain(run);
      const double p = timed(s.plain, run);
      if (s.afterPlain) s.afterPlain(run);
      if (run == 0) continue;
      if (s.ours) ours.append(o);
      plain.append(p);
    }
    const double p = medianOf(plain);
    if (!s.ours) {
      out_ << QString("%1 %2 %3 %4  %5\n").arg(s.name, -36).arg("-", 10).arg(p, 10, 'f', 2).arg("-", 7).arg(
          "operation not built yet");
    } else {
      const double o = medianOf(ours);
      const double ratio = p > 0 ? o / p : 0;
      const bool met = (s.aimMs <= 0 || o < s.aimMs) && ratio <= s.aimRatio;
      QString aims = s.aimMs > 0 ? QString("<%1 ms, ").arg(s.aimMs) : QString();
      aims += QString("<=%1x").arg(s.aimRatio);
      out_ << QString("%1 %2 %3 %4  %5\n")
                  .arg(s.name, -36)
                  .arg(o, 10, 'f', 2)
                  .arg(p, 10, 'f', 2)
                  .arg(ratio, 7, 'f', 2)
                  .arg(QString("%1 (%2)  %3 MB").arg(met ? "met" : "missed", aims).arg(peakMegabytes(), 0, 'f', 1));
    }
    out_.flush();
  }
  const double mb = peakMegabytes();
  out_ << QString("peak memory (ru_maxrss) %1 MB  %2\n")
              .arg(mb, 0, 'f', 1)
              .arg(mb < kAimMegabytes ? "met (<200 MB)" : "missed (<200 MB)");
  out_.flush();
}

}  // namespace cal::bench
