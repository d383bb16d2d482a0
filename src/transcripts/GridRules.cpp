#include "transcripts/GridRules.h"

#include <cmath>

namespace cal::grid_rules {
namespace {

// A month and year later than the graduation's become the graduation's.
// It runs whenever a month or year cell is left, changed or not, so a line
// dated after a graduation date typed later is put right as the clerk
// passes through it.
void graduationCheck(Record& row, const QDate& graduation) {
  // Year and month form one comparable number: 202403 is later than 202312. Without a valid
  // graduation date the limit is 0 and nothing changes.
  const qint64 passed = row.integer("anoasigna") * 100 + row.integer("mesasigna");
  const qint64 graduated = graduation.isValid() ? graduation.year() * 100 + graduation.month() : 0;
  if (graduated > 0 && graduated < passed) {
    row.set("mesasigna", graduation.month());
    row.set("anoasigna", graduation.year());
  }
}

}  // namespace

bool isOtro(const QString& entryText) { return entryText.trimmed().startsWith("OTRO"); }

CellOutcome gradeLeft(const Record& before, double typed) {
  CellOutcome out{before};
  const double grade = (typed < 0.0 || typed > 10.0) ? 0.0 : std::round(typed * 100.0) / 100.0;
  // Compared in whole hundredths, so floating-point noise does not count as a change and clear the
  // grade type.
  const bool changed = std::llround(typed * 100.0) != std::llround(before.number("califica") * 100.0);
  out.row.set("califica", grade);
  if (changed) out.row.set("califica2", 0);
  out.recomputeAverage = true;
  out.gradeTypeColumnEnabled = grade <= 0.0;
  return out;
}

CellOutcome gradeTypeLeft(const Record& before, qint64 typed, bool typedIsOtro) {
  CellOutcome out{before};
  out.row.set("califica2", typed);
  // An "OTRO" type may stand beside a numeric grade; another newly chosen type resets it to 0.
  if (typed != before.integer("califica2") && !typedIsOtro) {
    out.row.set("califica", 0.0);
    out.recomputeAverage = true;
  }
  return out;
}

CellOutcome monthLeft(const Record& before, qint64 typed, const QDate& graduation) {
  CellOutcome out{before};
  if (typed < 1 || typed > 12) {
    out.row.set("mesasigna", 0);
    return out;
  }
  out.row.set("mesasigna", typed);
  if (out.row.integer("anoasigna") == 0) return out;
  graduationCheck(out.row, graduation);
  return out;
}

CellOutcome yearLeft(const Record& before, qint64 typed, const QDate& birth, const QDate& graduation) {
  CellOutcome out{before};
  if (typed < 0 || typed > 9999) typed = 0;
  out.row.set("anoasigna", typed);
  if (birth.isValid() && typed > 0 && typed < birth.year()) {
    out.row.set("anoasigna", 0);
    return out;
  }
  graduationCheck(out.row, graduation);
  return out;
}

}  // namespace cal::grid_rules
