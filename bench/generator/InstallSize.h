#pragma once
#include <QtGlobal>

namespace cal::bench {

// What a generated installation holds. The default is a large school's
// decades of records: 10,000 transcripts of about 40 grade lines each.
struct InstallSize {
  int transcripts = 10000;
  int establishments = 3;  // the first is the principal establishment and holds most transcripts
  quint64 seed = 1;
};

// What was written, for the generator's report and its test.
struct GeneratedCounts {
  qint64 establishments = 0;
  qint64 programs = 0;
  qint64 subjects = 0;
  qint64 transcripts = 0;
  qint64 gradeLines = 0;
  qint64 printings = 0;
};

}  // namespace cal::bench
