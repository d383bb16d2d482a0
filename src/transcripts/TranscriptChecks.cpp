#include "transcripts/TranscriptChecks.h"

#include "platform/Messages.h"

namespace cal::transcript_checks {
namespace {

bool before(const QDate& a, const QDate& b) { return a.isValid() && b.isValid() && a < b; }

}  // namespace

std::optional<EditorMessage> beforeSave(const Record& typed, qint64 program) {
  const auto blank = [&](const char* f) { return typed.text(f).trimmed().isEmpty(); };
  if (blank("apellido")) return EditorMessage::error("El Apellido es obligatorio");
  if (blank("nombres")) return EditorMessage::error("Los Nombres son obligatorios");
  if (typed.integer("tipodoc") == 0) return EditorMessage::error("El tipo de Documento es obligatorio");
  if (blank("documento")) return EditorMessage::error("El número de Documento es obligatorio");
  if (blank("lugarnac")) return EditorMessage::error("El Lugar de Nacimiento es obligatorio");
  if (before(typed.date("fechagre"), typed.date("fechanac")))
    return EditorMessage::error("Debe Fecha de Egreso Anterior a Nacimiento");
  if (before(typed.date("fechaotor"), typed.date("fechagre")))
    return EditorMessage::error("Fecha de Emisión Anterior a Egreso");
  if (program == 0) return EditorMessage{"Debe seleccionar una carrera", box::Information, "Seleccione una carrera"};
  return std::nullopt;
}

std::optional<EditorMessage> birthLeft(const QDate& birth, const QDate& graduation) {
  if (!before(graduation, birth)) return std::nullopt;
  return EditorMessage{"Fecha de Nacimiento mayor que la de Egreso", box::Warning, "Se ha producido un error"};
}

std::optional<EditorMessage> graduationLeft(const QDate& graduation, const QDate& birth) {
  if (!before(graduation, birth)) return std::nullopt;
  return EditorMessage::error("Fecha de Egreso Anterior Nacimiento");
}

std::optional<EditorMessage> emissionLeft(const QDate& emission, const QDate& graduation) {
  if (!before(emission, graduation)) return std::nullopt;
  return EditorMessage::error("La fecha de Emisión no puede ser anterior a la de Egreso");
}

std::optional<EditorMessage> copyKindChosen(qint64 kind, const QDate& emission) {
  if (kind == 0 || emission.isValid()) return std::nullopt;
  return EditorMessage::error("Primero debe finalizar el Analítico");
}

double averageLeft(double typed, double computed) { return (typed < 0.0 || typed > 10.0) ? computed : typed; }

}  // namespace cal::transcript_checks
