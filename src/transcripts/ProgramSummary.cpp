/*
 * Joins a program's descriptive fields into one line of text, in the fixed order of a table of
 * labels.
 */
#include "transcripts/ProgramSummary.h"

namespace cal {

QString programSummary(const Record& program) {
  static const QList<QPair<const char*, const char*>> pieces = {
      {"Título o Certificado: ", "descripci1"},
      {"   Equivalencia Ley Nº 26206:", "descripci2"},
      {" Norma Jurisdiccional de Aprobación: ", "normaprob"},
      {" Norama ratitifcación Dictamen: ", "normaratif"},
      {"Nº Inscripción Otorgado por el TEGLU: ", "nroinscrip"},
      {" Validez Nacional otorgado por: ", "valideznac"}};
  QString out;
  // The label is written even when its field is blank, so an empty program still yields all the
  // labels.
  for (const auto& [label, field] : pieces) out += QString::fromUtf8(label) + program.text(field).trimmed();
  return out;
}

}  // namespace cal
