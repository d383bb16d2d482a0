#pragma once
#include <QList>
#include <QString>

#include "benchmark/StepResult.h"

namespace cal::bench {

// Appends the figures of one benchmark run to a CSV file (header first when
// the file is new), one row per step, with the size of the installation, so
// that runs at several sizes gather into one file for the report.
class ResultCsv {
 public:
  static void append(const QString& file, qint64 transcripts, const QList<StepResult>& results);
};

}  // namespace cal::bench
