#include "plans/PlanCopy.h"

#include "plans/Programs.h"

namespace cal {

std::array<QList<Record>, StudyPlan::kYears> PlanCopy::pages(const QString& cue, const QString& anexo, qint64 source) {
  auto years = Programs(db_).subjectLines(cue, anexo, source, 0);
  for (QList<Record>& lines : years) {
    // Withdrawn subjects come over like active ones: their stamp shows, their
    // box stays clear.
    for (Record& line : lines) line.set("baja", 0);
    if (lines.isEmpty()) lines.append(StudyPlan::blankLine());
  }
  return years;
}

}  // namespace cal
