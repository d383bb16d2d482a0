#pragma once
#include <QList>
#include <QTextStream>

#include "benchmark/Step.h"
#include "benchmark/StepResult.h"
#include "benchmark/StepTable.h"

namespace cal::bench {

// Runs each step several times, the two sides taking turns, and prints its
// median times, their ratio and whether it meets the aims, with the peak
// memory while it ran. It judges nothing: the figures are for reading.
class StepRunner {
 public:
  static constexpr double kAimMegabytes = 200.0;

  StepRunner(QTextStream& out, int runs) : out_(out), runs_(runs) {}

  using Wanted = std::function<bool(const Step&)>;
  // Makes each table in turn, runs its wanted steps and frees it before the next.
  QList<StepResult> run(const QList<StepTable::Maker>& tables, const Wanted& wanted);
  // The wanted steps' names, table by table.
  static QStringList names(const QList<StepTable::Maker>& tables, const Wanted& wanted);
  // ru_maxrss in megabytes: the process's peak over its whole life.
  static double peakMegabytes();

 private:
  StepResult runOne(const Step& s);
  void print(const StepResult& r);

  QTextStream& out_;
  int runs_;
};

}  // namespace cal::bench
