#pragma once
#include <QList>
#include <QString>
#include <array>

#include "platform/StudyYears.h"
#include "store/Record.h"
#include "store/Schema.h"

namespace cal {

// A degree program (a row of carreras) with the lines of its seven year
// pages. A line has the columns of asignaturas and three of the editor's own:
// accion ("Alta" on a typed line not yet stored), baja (the box, 0 or 1) and
// cerrados (the program's closed transcripts when it was loaded).
struct StudyPlan {
  static constexpr int kYears = years::kCount;
  static constexpr int kMaxSubjects = 125;

  StudyPlan();

  Record program;
  std::array<QList<Record>, kYears> years;  // years[0] holds year 1

  // The lines with a text, withdrawn subjects included.
  int subjectCount() const;

  static const schema::Table& lineTable();
  static Record blankLine();
  // A line counts when its text holds more than blanks.
  static bool hasText(const Record& line);
  // "primero" ... "septimo" for years 1 to 7.
  static QString yearName(int year) { return years::pageName(year); }
};

}  // namespace cal
