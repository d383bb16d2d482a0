#pragma once
#include <QList>

#include "store/Record.h"

namespace cal {

// The average of the numeric grades above 0 over the given subject lines,
// rounded to cents with a half rounded away from zero; 0 when no line has a
// grade. Worked in whole cents, so 6.005 rounds to 6.01 as a clerk expects,
// not to the 6.00 that binary fractions would give.
double transcriptAverage(const QList<Record>& lines);

}  // namespace cal
