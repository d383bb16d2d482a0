/*
 * Shows the program list with its full set of ten columns; filtering, colouring and row building
 * come from the base class, which is given the columns once the form exists.
 */
#include "plans/ui/ProgramSearch.h"

#include "ui_ProgramSearch.h"

namespace cal {

ProgramSearch::ProgramSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest, const QString& cue,
                             const QString& anexo)
    : ProgramListScreen(db, caller, std::move(callerAtRest), cue, anexo), ui_(new Ui::ProgramSearch) {
  // setUp() looks the filter fields up by name, so setupUi() has to create them first.
  ui_->setupUi(this);
  // "Descripción Adicional" (the third column) stays white on withdrawn rows.
  setUp({column("Tipo", "destituto"), column("Título / Certificado", "descripci1"),
         column("Descripción Adicional", "descrip"), column("Norma de Aprobación", "normaprob"),
         column("Norma de Ratificación", "normaratif"), column("Nro. de Inscripción", "nroinscrip"),
         column("VAlidez Nacional", "valideznac"), column("Fecha de Alta", "fechalta"),
         column("FEcha de Baja", "fechbaja"), column("Equivalencia Ley Nº 26.206", "descripci2")},
        2);
}

// Ui::ProgramSearch is complete only in this source, so the unique_ptr must be destroyed here.
ProgramSearch::~ProgramSearch() = default;

}  // namespace cal
