/*
 * Sets up a program search over one establishment by handing the base class its column headings
 * and fields; the remaining behaviour comes from ProgramListScreen.
 */
#include "plans/ui/PlanCopySearch.h"

#include "ui_PlanCopySearch.h"

namespace cal {

PlanCopySearch::PlanCopySearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest,
                               const QString& cue, const QString& anexo)
    : ProgramListScreen(db, caller, std::move(callerAtRest), cue, anexo), ui_(new Ui::PlanCopySearch) {
  ui_->setupUi(this);
  // destituto is no carreras column: ProgramList adds it to hold the title type's text.
  setUp({column("Tipo", "destituto"), column("Título / Certficado", "descripci1"),
         column("Equivalencia Ley Nº 26.206", "descripci2"), column("Norma de Aprobación", "normaprob"),
         column("Norma de Ratificación", "normaratif"), column("Nro. de Inscripción", "nroinscrip"),
         column("VAlidez Nacional", "valideznac"), column("Fecha de Alta", "fechalta"),
         column("FEcha de Baja", "fechbaja")},
        -1);
}

PlanCopySearch::~PlanCopySearch() = default;

}  // namespace cal
