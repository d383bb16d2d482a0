#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "plans/StudyPlan.h"
#include "store/Record.h"

namespace cal {
class Database;

// The program editor's working tables: westablecimientos (the principal
// establishment), wcarreras (the program on screen), wprimero ... wseptimo
// (the lines of the seven year pages) and wasignaturas (the lines a save
// gathers). The screen's header and grids show what these hold.
class WorkingPlan {
 public:
  explicit WorkingPlan(Database& db) : db_(db) {}

  // Makes every table afresh and empty.
  void make();
  void setEstablishment(const Record& establishment);
  std::optional<Record> establishment();

  static QString yearTable(int year);  // work.wprimero ... work.wseptimo

  std::optional<Record> program();
  void setProgram(const Record& program);

  QList<Record> lines(int year);
  void setLines(int year, const QList<Record>& lines);
  void setLine(int year, int index, const Record& line);
  void appendBlank(int year);
  int subjectCount();

  void show(const StudyPlan& plan);
  // The program and its pages as they stand; the lines with a text are
  // gathered into wasignaturas.
  StudyPlan plan();

 private:
  Database& db_;
};

}  // namespace cal
