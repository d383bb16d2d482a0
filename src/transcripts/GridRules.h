#pragma once
#include <QDate>
#include <optional>

#include "store/Record.h"

namespace cal {

// What leaving a cell of a year grid does to its row. Each rule corrects the
// cell in place. The grade and grade-type rules change the other of the two
// only when the user changed the cell (the typed value differs from the one
// the row held), so tabbing through a row never clears its grade or its
// grade type; the month and year rules run their checks on every leaving.
struct CellOutcome {
  explicit CellOutcome(Record r) : row(std::move(r)) {}

  Record row;
  bool recomputeAverage = false;
  // The page's column "Calificación" is to be enabled (true) or disabled.
  std::optional<bool> gradeTypeColumnEnabled;
};

namespace grid_rules {

// Whether a catalogue entry's text, blanks trimmed, begins with "OTRO".
bool isOtro(const QString& entryText);

// Each takes the row as it stood before and the value typed into its cell.
CellOutcome gradeLeft(const Record& before, double typed);
// `typedIsOtro`: the chosen entry's text begins with "OTRO" (a code no entry
// carries, 0 among them, is not "OTRO").
CellOutcome gradeTypeLeft(const Record& before, qint64 typed, bool typedIsOtro);
CellOutcome monthLeft(const Record& before, qint64 typed, const QDate& graduation);
CellOutcome yearLeft(const Record& before, qint64 typed, const QDate& birth, const QDate& graduation);

}  // namespace grid_rules
}  // namespace cal
