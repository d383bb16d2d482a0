#include "establishments/ui/EstablishmentEditor.h"

#include <QEvent>

#include "platform/Questions.h"
#include "widgets/FieldLock.h"
#include "widgets/FormBinder.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Database.h"
#include "ui_EstablishmentEditor.h"

namespace cal {

EstablishmentEditor::EstablishmentEditor(Database& db, QWidget* opener)
    : RecordScreen(opener), db_(db), ops_(db), ui_(new Ui::EstablishmentEditor) {
  ui_->setupUi(this);
  resize(1100, sizeHint().height());
  wireButtons();
  for (QLineEdit* e : {ui_->NORMATIVA1, ui_->DESCRIPCIO1, ui_->DOMICILIO1, ui_->CIUDAD1, ui_->CARTERA1, ui_->AREA1})
    binder::capitals(e);
  for (QLineEdit* e : {ui_->COPOST1, ui_->PCS1, ui_->LASER1, ui_->INK1, ui_->SERIE1, ui_->PLANILLAS1})
    binder::digitsOnly(e, 4);
  binder::digitsOnly(ui_->DESDE1, 7);
  binder::digitsOnly(ui_->HASTA1, 7);
  // Lets eventFilter see the focus leaving DESDE1, which is what recalculates HASTA1.
  ui_->DESDE1->installEventFilter(this);

  // The form needs PROVINCIA1, so it is made after setupUi. The other code lists are filled before
  // setRow, so that the row's codes have entries to be matched with.
  form_.emplace(db_, this, ui_->PROVINCIA1);
  binder::fillCodes(ui_->GESTION1, codeList(db_, "gestion"));
  binder::fillCodes(ui_->TURNOS1, codeList(db_, "turnos"));
  binder::fillCodes(ui_->SITUACION1, codeList(db_, "situinmu"));

  toRest();
  setRow(ops_.shownAtOpening());
}

EstablishmentEditor::~EstablishmentEditor() = default;

QList<QWidget*> EstablishmentEditor::inputFields() const {
  QList<QWidget*> out;
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString n = w->objectName();
    // Input controls are recognised by an object name ending in 1. A new control must follow that
    // naming to be included; labels and the withdrawal date are left out.
    if (n.endsWith('1') && !n.startsWith("LBL") && n != "FECHBAJA1") out.append(w);
  }
  return out;
}

void EstablishmentEditor::setRow(const std::optional<Record>& row) { form_->show(row); }

const std::optional<Record>& EstablishmentEditor::row() const { return form_->row(); }

Record EstablishmentEditor::typedRow() const {
  // Starting from the row on screen keeps the values of columns that have no control; with no row,
  // a blank record is filled instead.
  Record r = row() ? *row() : Record(schema::table("establecimientos"));
  binder::read(const_cast<EstablishmentEditor*>(this), r);
  return r;
}

void EstablishmentEditor::agregar() {
  setRow(Record(schema::table("establecimientos")));
  // Showing a blank record selects a province by the first-entry fallback. Clearing the choice
  // lets guardar tell the check that the user has not picked one.
  ui_->PROVINCIA1->setCurrentIndex(-1);
  toEditing();
  ui_->NORMATIVA1->setFocus();
}

void EstablishmentEditor::syncFromControls() {
  // The fields are bound to the working copy: what is typed is its row.
  if (row()) setRow(typedRow());
}

void EstablishmentEditor::modificar() {
  syncFromControls();
  // A row whose cue and anexo add up to zero has no usable key, and a withdrawn one must be
  // recovered before it can be changed.
  const bool allowed = row() && text::leadingNumber(row()->text("cue")) + text::leadingNumber(row()->text("anexo")) != 0 &&
                       !row()->stamp("fechbaja").isValid();
  if (!allowed) {
    messages().show("No se pueden modificar Datos", box::Information, "Corrección de Datos");
    return;
  }
  toEditing();
  // modify finds the stored row by the typed key, so the key must stay as it was while the other
  // fields change.
  fields::setLocked(ui_->CUE1, true);
  fields::setLocked(ui_->ANEXO1, true);
  ui_->NORMATIVA1->setFocus();
}

// The range counts its first number: Desde 1001 with 50 planillas gives Hasta 1050.
void EstablishmentEditor::leaveDesde() {
  const qint64 desde = ui_->DESDE1->text().toLongLong();
  const qint64 planillas = ui_->PLANILLAS1->text().toLongLong();
  ui_->HASTA1->setText(QString::number(desde + planillas - 1));
}

bool EstablishmentEditor::eventFilter(QObject* watched, QEvent* e) {
  // The event is still passed on to the base class, so the field's normal focus handling goes
  // ahead.
  if (watched == ui_->DESDE1 && e->type() == QEvent::FocusOut) leaveDesde();
  return RecordScreen::eventFilter(watched, e);
}

void EstablishmentEditor::guardar() {
  const Record typed = typedRow();
  if (const Refusal failed = Establishments::check(typed, ui_->PROVINCIA1->currentIndex() >= 0)) {
    messages().show(*failed);
    return;
  }
  if (questions::confirma() == questions::No) return;
  if (novedad() == Novedad::Adding) {
    if (ops_.add(typed) == Establishments::Saved::AlreadyStored) {
      error("Establecimiento ya Cargado");
      return;
    }
    setRow(ops_.find(typed.text("cue"), typed.text("anexo")));
  } else {
    if (ops_.modify(typed) == Establishments::Saved::Missing) {
      error("Establecimiento Inexistente");
      return;
    }
    setRow(ops_.find(typed.text("cue"), typed.text("anexo")));
  }
  saved();
  toRest();
}

void EstablishmentEditor::darDeBaja() {
  syncFromControls();
  // The key is copied out once, and the existence test and the toggle both use it. With no row it
  // stays empty, and withdrawStep receives the empty row along with the text for that case.
  const QString cue = row() ? row()->text("cue") : QString(), anexo = row() ? row()->text("anexo") : QString();
  const auto r = withdrawStep(row(), {"Debe seleccionar Establecimiento",
                                     "El Establecimiento se Anulará para carga de Información",
                                     "El Establecimiento se Recuperará para carga de Información",
                                     "Baja de establecimiento",
                                     [&] { return ops_.find(cue, anexo).has_value(); },
                                     "Establecimiento Inexistente",
                                     [&](bool withdraw) { return ops_.toggleWithdrawal(cue, anexo, withdraw); }});
  if (!r) return;
  setRow(r);
  saved();
  toRest();
}

// The search is told whether the editor is at rest through !editing(), evaluated at each call
// rather than fixed at opening.
void EstablishmentEditor::buscar() {
  search_.open(new EstablishmentSearch(db_, this, [this] { return !editing(); }), this,
               [this](const Record& r) { setRow(r); });
}

}  // namespace cal
