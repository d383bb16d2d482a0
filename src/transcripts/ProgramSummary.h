#pragma once
#include <QString>

#include "store/Record.h"

namespace cal {

// The labelled text of a program that the editor's DESCRIPCI1 shows: title,
// equivalence, approval and ratification norms, registration number and who
// granted national validity, each trimmed.
QString programSummary(const Record& program);

}  // namespace cal
