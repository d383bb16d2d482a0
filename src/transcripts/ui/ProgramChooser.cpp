/*
 * Sets up the shared program list as a dialog above the editor, with its own columns. The list's
 * behaviour comes from ProgramListScreen; the window flags leave out the close button.
 */
#include "transcripts/ui/ProgramChooser.h"

#include "ui_ProgramChooser.h"

namespace cal {

ProgramChooser::ProgramChooser(Database& db, QWidget* caller, std::function<bool()> callerAtRest,
                               const QString& cue, const QString& anexo)
    : ProgramListScreen(db, caller, std::move(callerAtRest), cue, anexo), ui_(new Ui::ProgramChooser) {
  ui_->setupUi(this);
  // It stays on top of the editor and is left only by a choice or "Cancelar".
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Each pair is a heading and the field shown under it, so the order here is the order on screen.
  setUp({column("Tipo", "destituto"), column("Título / Certificado", "descripci1"),
         column("Descripción Adicional", "descrip"), column("Norma de Aprobación", "normaprob"),
         column("Norma de Ratificación", "normaratif"), column("Nro. de Inscripción", "nroinscrip"),
         column("VAlidez Nacional", "valideznac"), column("Fecha de Alta", "fechalta"),
         column("FEcha de Baja", "fechbaja"), column("Equivalencia Ley Nº 26.206", "descripci2")},
        -1);
}

// Defined here because Ui::ProgramChooser is a complete type only where ui_ProgramChooser.h is
// included.
ProgramChooser::~ProgramChooser() = default;

}  // namespace cal
