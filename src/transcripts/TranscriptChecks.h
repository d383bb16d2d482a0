#pragma once
#include <QDate>
#include <optional>

#include "store/Record.h"
#include "platform/Messages.h"

namespace cal::transcript_checks {

// The first failing check of "Guardar", in its order, over the typed header
// (a row of alumnos or of the header copy) and the chosen program's code.
Refusal beforeSave(const Record& typed, qint64 program);

// Leaving the date fields: each check runs only when both its dates are
// given; a failure's message is shown and the field left is emptied.
Refusal birthLeft(const QDate& birth, const QDate& graduation);
Refusal graduationLeft(const QDate& graduation, const QDate& birth);
Refusal emissionLeft(const QDate& emission, const QDate& graduation);

// Choosing a copy kind other than the test print needs the emission date.
Refusal copyKindChosen(qint64 kind, const QDate& emission);

// What "Promedio" keeps when it is left: a typed value outside 0 to 10 gives
// way to the computed average.
double averageLeft(double typed, double computed);

}  // namespace cal::transcript_checks
