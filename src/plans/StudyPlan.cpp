/*
 * Supplies the record layouts behind a study plan and the one test, hasText(), that decides
 * whether a page line counts as a subject.
 */
#include "plans/StudyPlan.h"

namespace cal {

// Gives even an empty plan a program record with the carreras columns, so its fields can be set by
// name.
StudyPlan::StudyPlan() : program(schema::table("carreras")) {}

int StudyPlan::subjectCount() const {
  int n = 0;
  for (const QList<Record>& lines : years)
    for (const Record& line : lines)
      if (hasText(line)) ++n;
  return n;
}

const schema::Table& StudyPlan::lineTable() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "wasignaturas";
    // Starting from the asignaturas fields lets a stored subject be assigned to a page line by
    // column name.
    def.fields = schema::table("asignaturas").fields;
    def.fields.append({"accion", schema::Type::C, 20, 0});
    // The box is a logical column; the schema has no such type, so 0 or 1.
    def.fields.append({"baja", schema::Type::N, 1, 0});
    def.fields.append({"cerrados", schema::Type::N, 6, 0});
    return def;
  }();
  return t;
}

Record StudyPlan::blankLine() { return Record(lineTable()); }

bool StudyPlan::hasText(const Record& line) { return !line.text("descripcio").trimmed().isEmpty(); }

}  // namespace cal
