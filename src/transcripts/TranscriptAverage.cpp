/*
 * Averages grades in integer cents, leaving lines without a grade out of the divisor.
 */
#include "transcripts/TranscriptAverage.h"

#include <cmath>

namespace cal {

double transcriptAverage(const QList<Record>& lines) {
  qint64 sum = 0;  // cents
  qint64 graded = 0;
  for (const Record& line : lines) {
    const qint64 cents = std::llround(line.number("califica") * 100.0);
    sum += cents;
    if (cents > 0) ++graded;
  }
  if (graded == 0) return 0.0;
  // Adding half the divisor rounds halves up: 7.00 and 8.01 give (3002 + 2) / 4 = 751, so 7.51.
  const qint64 magnitude = (2 * std::llabs(sum) + graded) / (2 * graded);
  return double(sum < 0 ? -magnitude : magnitude) / 100.0;
}

}  // namespace cal
