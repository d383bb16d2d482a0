/*
 * Shows the flagged principal establishment and lets the user confirm it, replace it through the
 * search or leave the program. The row held by form_ is the state the actions share: setRow()
 * changes it, at opening and when the search hands one back, and aceptar() and afterOpen() read
 * it. Nothing is flagged until aceptar() has its confirmation.
 */
#include "establishments/ui/PrincipalEstablishmentSelector.h"

#include <QMetaObject>

#include "platform/Questions.h"
#include "widgets/FieldLock.h"
#include "widgets/FormBinder.h"
#include "widgets/Screens.h"
#include "establishments/Establishments.h"
#include "establishments/PrincipalEstablishment.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "ui_PrincipalEstablishmentSelector.h"

namespace cal {

PrincipalEstablishmentSelector::PrincipalEstablishmentSelector(Database& db, QWidget* mainWindow)
    : TaskScreen(mainWindow), db_(db), ui_(new Ui::PrincipalEstablishmentSelector) {
  ui_->setupUi(this);
  resize(640, sizeHint().height());
  ui_->Busqueda->setIcon(QIcon(paths::resource("arw01dn.png")));
  // The arrow alone does not say what the button does.
  ui_->Busqueda->setToolTip("Buscar");
  ui_->Busqueda->setAccessibleName("Buscar");
  fields::setLocked(ui_->PROVINCIA1, true);
  // These fields only display the row, so keyboard focus passes them by; another establishment
  // comes in through the search button.
  for (QWidget* w : {static_cast<QWidget*>(ui_->CUE1), static_cast<QWidget*>(ui_->ANEXO1),
                     static_cast<QWidget*>(ui_->DESCRIPCIO1), static_cast<QWidget*>(ui_->DOMICILIO1),
                     static_cast<QWidget*>(ui_->CIUDAD1), static_cast<QWidget*>(ui_->PROVINCIA1)})
    w->setFocusPolicy(Qt::NoFocus);
  connect(ui_->aceptar, &QPushButton::clicked, this, &PrincipalEstablishmentSelector::aceptar);
  connect(ui_->salir, &QPushButton::clicked, this, &PrincipalEstablishmentSelector::salir);
  connect(ui_->Busqueda, &QPushButton::clicked, this, &PrincipalEstablishmentSelector::buscar);

  // Built only now because it needs the province box that setupUi() creates, and it must exist
  // before setRow(), which uses form_ unchecked.
  form_.emplace(db_, this, ui_->PROVINCIA1);
  setRow(principal::flagAtOpening(db_));
}

PrincipalEstablishmentSelector::~PrincipalEstablishmentSelector() = default;

void PrincipalEstablishmentSelector::afterOpen() {
  if (form_->row()) return;
  messages().show("Debe Ingresar un Establecimiento para poder iniciar la Carga de información", box::Information,
                  "Selección de Establecimiento Principal");
  screens::open("estableci", db_, opener());
}

void PrincipalEstablishmentSelector::setRow(const std::optional<Record>& row) { form_->show(row); }

void PrincipalEstablishmentSelector::buscar() {
  search_.open(new EstablishmentSearch(db_, this, [] { return true; }), this, [this](const Record& r) { setRow(r); });
}

void PrincipalEstablishmentSelector::aceptar() {
  // With nothing shown there is nothing to flag.
  if (!form_->row()) return;
  // A No leaves the screen open and the flag as it was.
  if (questions::confirma() == questions::No) return;
  principal::accept(db_, form_->row()->text("cue"), form_->row()->text("anexo"));
  if (opener()) opener()->setWindowTitle(principal::caption(*form_->row()));
  closeScreen();
}

void PrincipalEstablishmentSelector::salir() {
  if (questions::salida() == questions::No) return;
  // Read before the screen closes, as it is needed afterwards.
  QWidget* main = opener();
  closeScreen();
  // Queued, so endProgram runs from the event loop once this click has been handled, not inside
  // it. It is called by name, so the main window must keep it as a slot or invokable method.
  if (main) QMetaObject::invokeMethod(main, "endProgram", Qt::QueuedConnection);
}

}  // namespace cal
