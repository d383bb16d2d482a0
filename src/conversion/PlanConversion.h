#pragma once
#include "store/Database.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"

namespace cal {

// The programs, their subjects (whose texts reach the converted grade lines)
// and the establishments of the previous database.
class PlanConversion {
 public:
  PlanConversion(PreviousTables& tables, Database& db, const Progress& progress)
      : tables_(tables), db_(db), progress_(progress) {}
  void run();

 private:
  void programs();
  void subjects();
  void establishments();

  PreviousTables& tables_;
  Database& db_;
  const Progress& progress_;
};

}  // namespace cal
