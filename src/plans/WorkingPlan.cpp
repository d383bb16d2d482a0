/*
 * Keeps the plan being edited in tables of the work database: one row each for the establishment
 * and the program, and one table of lines per year. make has to run first, since the other methods
 * expect the tables to exist. show writes a whole plan into them, setLine and appendBlank change
 * single lines, and plan gathers everything again.
 */
#include "plans/WorkingPlan.h"

#include "store/WorkingTables.h"
#include "store/Database.h"

namespace cal {
namespace {

// Row positions are stored order; a line is found by its place on the page.
const char* kAtIndex = "rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?)";

}  // namespace

void WorkingPlan::make() {
  working::makeWorkingTable(db_, "westablecimientos", "establecimientos");
  working::makeWorkingTable(db_, "wcarreras", "carreras");
  for (int year = 1; year <= StudyPlan::kYears; ++year) {
    db_.dropTable(yearTable(year));
    // yearTable gives the name with its "work." prefix, while createTable takes the schema apart;
    // mid(5) cuts those five characters, so "work.wprimero" becomes "wprimero".
    db_.createTable(StudyPlan::lineTable(), yearTable(year).mid(5), "work");
  }
  db_.dropTable("work.wasignaturas");
  db_.createTable(StudyPlan::lineTable(), "wasignaturas", "work");
}

void WorkingPlan::setEstablishment(const Record& establishment) {
  working::setOnlyRow(db_, "westablecimientos", establishment);
}

std::optional<Record> WorkingPlan::establishment() {
  return db_.first(schema::table("establecimientos"), "work.westablecimientos");
}

QString WorkingPlan::yearTable(int year) { return "work.w" + StudyPlan::yearName(year); }

std::optional<Record> WorkingPlan::program() { return db_.first(schema::table("carreras"), "work.wcarreras"); }

void WorkingPlan::setProgram(const Record& program) {
  working::setOnlyRow(db_, "wcarreras", program);
}

QList<Record> WorkingPlan::lines(int year) { return db_.records(StudyPlan::lineTable(), yearTable(year)); }

void WorkingPlan::setLines(int year, const QList<Record>& lines) {
  db_.exec("DELETE FROM " + yearTable(year));
  for (const Record& line : lines) db_.insert(yearTable(year), line);
}

// The index counts from 0 and every column of the line is replaced. An index past the last line
// finds no rowid, so nothing is updated.
void WorkingPlan::setLine(int year, int index, const Record& line) {
  QVariantMap values;
  for (const schema::Field& f : StudyPlan::lineTable().fields) values.insert(f.name, line.value(f.name));
  db_.update(yearTable(year), StudyPlan::lineTable(), values, QString(kAtIndex).arg(yearTable(year)), {index});
}

void WorkingPlan::appendBlank(int year) { db_.insert(yearTable(year), StudyPlan::blankLine()); }

int WorkingPlan::subjectCount() {
  int n = 0;
  for (int year = 1; year <= StudyPlan::kYears; ++year)
    for (const Record& line : lines(year))
      if (StudyPlan::hasText(line)) ++n;
  return n;
}

void WorkingPlan::show(const StudyPlan& plan) {
  setProgram(plan.program);
  for (int year = 1; year <= StudyPlan::kYears; ++year) setLines(year, plan.years[year - 1]);
}

// Besides returning the plan, refills wasignaturas with the lines of all years that have a text.
// The returned pages keep their blank lines.
StudyPlan WorkingPlan::plan() {
  StudyPlan p;
  if (auto row = program()) p.program = *row;
  db_.exec("DELETE FROM work.wasignaturas");
  for (int year = 1; year <= StudyPlan::kYears; ++year) {
    p.years[year - 1] = lines(year);
    for (const Record& line : p.years[year - 1])
      if (StudyPlan::hasText(line)) db_.insert("work.wasignaturas", line);
  }
  return p;
}

}  // namespace cal
