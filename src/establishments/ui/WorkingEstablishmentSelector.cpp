/*
 * Shows the establishment that is to be worked with and makes it the flagged one when the user
 * accepts. Opening already flags a row in the database; the search then changes only what is
 * shown, and aceptar stores that choice, writes its copy and renames the main window. If no
 * establishment exists, afterOpen leads to the editor instead. Leaving through salir ends the
 * program rather than returning to the main window.
 */
#include "establishments/ui/WorkingEstablishmentSelector.h"

#include <QMetaObject>

#include "app/Questions.h"
#include "app/ui/FieldLock.h"
#include "app/ui/FormBinder.h"
#include "app/ui/ScreenCatalog.h"
#include "establishments/Establishments.h"
#include "establishments/WorkingEstablishment.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "ui_WorkingEstablishmentSelector.h"

namespace cal {

WorkingEstablishmentSelector::WorkingEstablishmentSelector(Database& db, QWidget* mainWindow)
    : TaskScreen(mainWindow), db_(db), ui_(new Ui::WorkingEstablishmentSelector) {
  ui_->setupUi(this);
  resize(640, sizeHint().height());
  ui_->Busqueda->setIcon(QIcon(paths::resource("arw01dn.png")));
  // The arrow alone does not say what the button does.
  ui_->Busqueda->setToolTip("Buscar");
  ui_->Busqueda->setAccessibleName("Buscar");
  fields::setLocked(ui_->PROVINCIA1, true);
  // The fields only display the establishment, so they are taken out of the focus order and the
  // keyboard moves among the buttons.
  for (QWidget* w : {static_cast<QWidget*>(ui_->CUE1), static_cast<QWidget*>(ui_->ANEXO1),
                     static_cast<QWidget*>(ui_->DESCRIPCIO1), static_cast<QWidget*>(ui_->DOMICILIO1),
                     static_cast<QWidget*>(ui_->CIUDAD1), static_cast<QWidget*>(ui_->PROVINCIA1)})
    w->setFocusPolicy(Qt::NoFocus);
  connect(ui_->aceptar, &QPushButton::clicked, this, &WorkingEstablishmentSelector::aceptar);
  connect(ui_->salir, &QPushButton::clicked, this, &WorkingEstablishmentSelector::salir);
  connect(ui_->Busqueda, &QPushButton::clicked, this, &WorkingEstablishmentSelector::buscar);

  form_.emplace(db_, this, ui_->PROVINCIA1);
  // This writes to the database: the row shown is flagged before the user accepts anything.
  setRow(working::flagAtOpening(db_));
}

WorkingEstablishmentSelector::~WorkingEstablishmentSelector() = default;

void WorkingEstablishmentSelector::afterOpen() {
  // The form is without a row here only when flagAtOpening found no establishment at all.
  if (form_->row()) return;
  messages().show("Debe Ingresar un Establecimiento para poder iniciar la Carga de información", box::Information,
                  "Selección de Establecimiento Principal");
  // The editor gets the main window as its opener, not this selector.
  screens::open("estableci", db_, opener());
}

void WorkingEstablishmentSelector::setRow(const std::optional<Record>& row) { form_->show(row); }

void WorkingEstablishmentSelector::buscar() {
  // The selector has no editing state, so it always reports itself at rest.
  search_.open(new EstablishmentSearch(db_, this, [] { return true; }), this, [this](const Record& r) { setRow(r); });
}

void WorkingEstablishmentSelector::aceptar() {
  // With nothing shown there is nothing to flag.
  if (!form_->row()) return;
  if (questions::confirma() == questions::No) return;
  // The flag is stored before the caption changes, so a failure while storing leaves the old title
  // in place.
  working::accept(db_, form_->row()->text("cue"), form_->row()->text("anexo"));
  if (opener()) opener()->setWindowTitle(working::caption(*form_->row()));
  closeScreen();
}

void WorkingEstablishmentSelector::salir() {
  if (questions::salida() == questions::No) return;
  // The opener is fetched while this screen is still open, since it is needed after closeScreen.
  QWidget* main = opener();
  closeScreen();
  // A queued call runs from the event loop, so endProgram starts only after this handler has
  // returned.
  if (main) QMetaObject::invokeMethod(main, "endProgram", Qt::QueuedConnection);
}

}  // namespace cal
