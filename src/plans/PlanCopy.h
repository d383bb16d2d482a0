#pragma once
#include <QString>
#include <array>

#include "plans/StudyPlan.h"

namespace cal {
class Database;

// Copying another program's plan onto the pages of a program being added.
// Nothing stored changes: the copy lives on the pages until the new program
// is saved, which stores every copied line as a new active subject.
class PlanCopy {
 public:
  explicit PlanCopy(Database& db) : db_(db) {}

  // The source program's subjects of years 1 to 7 with their codes, years,
  // texts and stamps as stored, the box clear and cerrados 0; a year left
  // without a line gets one blank line so that it can take a first subject.
  std::array<QList<Record>, StudyPlan::kYears> pages(const QString& cue, const QString& anexo, qint64 source);

 private:
  Database& db_;
};

}  // namespace cal
