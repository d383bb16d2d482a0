/*
 * Runs the buttons and the edit mode of a screen that works on one record. A mode button puts its
 * mode in novedad_ and then calls the subclass's own step. That step can use toRest, toEditing and
 * onlySalir, which set the input fields, then the standard buttons, and finally call ownButtons.
 * No separate flag tells that an edit is open: "guardar" being enabled is that flag, and the leave
 * question depends on it.
 */
#include "widgets/RecordScreen.h"

#include <QPushButton>

#include "platform/Questions.h"
#include "widgets/FieldLock.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace cal {

RecordScreen::RecordScreen(QWidget* opener) : TaskScreen(opener) {}

// Null when no child button has that name. The callers here use the result unchecked, so the form
// must hold all the names wireButtons asks for.
QPushButton* RecordScreen::button(const char* name) const { return findChild<QPushButton*>(name); }

bool RecordScreen::editing() const { return button("guardar")->isEnabled(); }

void RecordScreen::wireButtons() {
  connect(button("agregar"), &QPushButton::clicked, this, [this] { startAdding(); });
  connect(button("modificar"), &QPushButton::clicked, this, [this] { startModifying(); });
  connect(button("guardar"), &QPushButton::clicked, this, [this] { guardar(); });
  connect(button("cancelar"), &QPushButton::clicked, this, [this] { cancelar(); });
  connect(button("eliminar"), &QPushButton::clicked, this, [this] { startWithdrawing(); });
  connect(button("buscar"), &QPushButton::clicked, this, [this] { buscar(); });
  connect(button("salir"), &QPushButton::clicked, this, [this] { salir(); });
}

void RecordScreen::startAdding() {
  novedad_ = Novedad::Adding;
  agregar();
}

void RecordScreen::startModifying() {
  novedad_ = Novedad::Modifying;
  modificar();
}

void RecordScreen::startWithdrawing() {
  novedad_ = Novedad::Withdrawing;
  darDeBaja();
}

void RecordScreen::borraformul() {
  for (QWidget* w : inputFields()) fields::setLocked(w, true);
  button("guardar")->setEnabled(false);
  button("cancelar")->setEnabled(false);
}

void RecordScreen::habiformul() {
  for (QWidget* w : inputFields()) fields::setLocked(w, false);
}

void RecordScreen::toRest() {
  borraformul();
  for (const char* b : {"agregar", "modificar", "eliminar", "buscar", "salir"}) button(b)->setEnabled(true);
  // Comes last, so a standard button the screen turns off here is not turned on again by the loop.
  ownButtons(ButtonState::Rest);
}

void RecordScreen::toEditing() {
  habiformul();
  // "buscar" and "salir" keep the state they had, so "salir" can still be pressed during an edit;
  // mayDiscard then asks first.
  for (const char* b : {"agregar", "modificar", "eliminar"}) button(b)->setEnabled(false);
  button("guardar")->setEnabled(true);
  button("cancelar")->setEnabled(true);
  ownButtons(ButtonState::Editing);
}

void RecordScreen::onlySalir() {
  borraformul();
  for (const char* b : {"agregar", "modificar", "eliminar", "buscar"}) button(b)->setEnabled(false);
  button("salir")->setEnabled(true);
  ownButtons(ButtonState::OnlySalir);
}

void RecordScreen::cancelar() {
  if (questions::cancela() == questions::No) return;
  toRest();
}

bool RecordScreen::mayDiscard() { return !editing() || questions::salida() != questions::No; }

void RecordScreen::salir() {
  if (!mayDiscard()) return;
  // Sets closing_, so closeEvent lets the close through without asking mayDiscard a second time.
  closeScreen();
}

void RecordScreen::error(const QString& text) { messages().show(text, box::Warning, "Se ha producido un Error"); }

void RecordScreen::saved() {
  messages().show("Datos Grabados Correctamente", box::Information, "Confirmación de grabación");
}

std::optional<Record> RecordScreen::withdrawStep(const std::optional<Record>& row, const Withdrawal& w) {
  // A row whose cue has the leading number 0 counts as no row chosen.
  if (!row || text::leadingNumber(row->text("cue")) == 0) {
    error(w.notChosen);
    return std::nullopt;
  }
  // One button does both: a row without a valid fechbaja is withdrawn, a row that has one is
  // recovered.
  const bool withdraw = !row->stamp("fechbaja").isValid();
  messages().show(withdraw ? w.withdrawing : w.recovering, box::Information, w.title);
  if (w.stillStored && !w.stillStored()) {
    error(w.missing);
    return std::nullopt;
  }
  if (questions::confirma() == questions::No) return std::nullopt;
  // Changes a copy, so the caller's row stays as it was until the caller takes the result.
  Record r = *row;
  r.set("fechbaja", w.store(withdraw));
  return r;
}

}  // namespace cal
