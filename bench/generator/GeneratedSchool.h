#pragma once
#include <QList>
#include <QString>

#include "store/Record.h"

namespace cal::bench {

// One program as generated: its stored row and its plan's subjects
// (asignaturas rows) in year and code order.
struct GeneratedProgram {
  Record program;
  QList<Record> subjects;
  int years = 0;
};

// One establishment as generated, with what its transcripts may refer to.
struct GeneratedSchool {
  Record establishment;
  QList<GeneratedProgram> programs;
  QList<qint64> gradeTypes;          // tipocali codes a grade line may carry instead of a grade
  QList<qint64> otherConditions;     // condicion codes other than the default and "OTRO"
  QList<qint64> otherPlaces;         // grillaestable codes other than the default and "OTRO"
  qint64 defaultGradeType = 0, defaultCondition = 0, defaultPlace = 0;

  QString cue() const { return establishment.text("cue"); }
  QString anexo() const { return establishment.text("anexo"); }
};

}  // namespace cal::bench
