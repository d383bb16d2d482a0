/*
 * Holds the editor's header checks as functions of their arguments alone: they read no database
 * and change nothing. A check returns the message to show, or nothing when the value passes, and
 * the caller acts on it.
 */
#include "transcripts/TranscriptChecks.h"

#include "platform/Messages.h"

namespace cal::transcript_checks {
namespace {

// Strict, and false when either date is missing: equal dates pass, so graduating and issuing on
// the same day is accepted.
bool before(const QDate& a, const QDate& b) { return a.isValid() && b.isValid() && a < b; }

}  // namespace

// Returns at the first failure, so the order of the tests decides which message appears when
// several fields are wrong.
Refusal beforeSave(const Record& typed, qint64 program) {
  const auto blank = [&](const char* f) { return typed.text(f).trimmed().isEmpty(); };
  if (blank("apellido")) return Message::error("El Apellido es obligatorio");
  if (blank("nombres")) return Message::error("Los Nombres son obligatorios");
  if (typed.integer("tipodoc") == 0) return Message::error("El tipo de Documento es obligatorio");
  if (blank("documento")) return Message::error("El número de Documento es obligatorio");
  if (blank("lugarnac")) return Message::error("El Lugar de Nacimiento es obligatorio");
  // A missing date does not stop a save; only two given dates in the wrong order do.
  if (before(typed.date("fechagre"), typed.date("fechanac")))
    return Message::error("Debe Fecha de Egreso Anterior a Nacimiento");
  if (before(typed.date("fechaotor"), typed.date("fechagre")))
    return Message::error("Fecha de Emisión Anterior a Egreso");
  if (program == 0) return Message{"Debe seleccionar una carrera", box::Information, "Seleccione una carrera"};
  return std::nullopt;
}

Refusal birthLeft(const QDate& birth, const QDate& graduation) {
  if (!before(graduation, birth)) return std::nullopt;
  return Message{"Fecha de Nacimiento mayor que la de Egreso", box::Warning, "Se ha producido un error"};
}

Refusal graduationLeft(const QDate& graduation, const QDate& birth) {
  if (!before(graduation, birth)) return std::nullopt;
  return Message::error("Fecha de Egreso Anterior Nacimiento");
}

Refusal emissionLeft(const QDate& emission, const QDate& graduation) {
  if (!before(emission, graduation)) return std::nullopt;
  return Message::error("La fecha de Emisión no puede ser anterior a la de Egreso");
}

// Kind 0 passes without an emission date; other kinds need a valid one.
Refusal copyKindChosen(qint64 kind, const QDate& emission) {
  if (kind == 0 || emission.isValid()) return std::nullopt;
  return Message::error("Primero debe finalizar el Analítico");
}

// Both ends are kept: 0 and 10 stay as typed, while 10.5 gives way to the computed value.
double averageLeft(double typed, double computed) { return (typed < 0.0 || typed > 10.0) ? computed : typed; }

}  // namespace cal::transcript_checks
