/*
 * Moves a record screen's buttons and input fields between rest, editing and a state that leaves
 * only "Salir", and asks before an edit is dropped. The enabled state of "Guardar" is what
 * editing() reads, so the state methods below must keep it right; novedad_ is not touched by them.
 * A derived screen supplies the record work through the virtual methods that wireButtons() ties to
 * the clicks.
 */
#include "app/ui/RecordScreen.h"

#include <QPushButton>

#include "app/Questions.h"

namespace cal {

RecordScreen::RecordScreen(QWidget* opener) : TaskScreen(opener) {}

// Null when no child button has that name. The methods here use the result unchecked, so the form
// must hold all seven names.
QPushButton* RecordScreen::button(const char* name) const { return findChild<QPushButton*>(name); }

bool RecordScreen::editing() const { return button("guardar")->isEnabled(); }

void RecordScreen::wireButtons() {
  connect(button("agregar"), &QPushButton::clicked, this, [this] { agregar(); });
  connect(button("modificar"), &QPushButton::clicked, this, [this] { modificar(); });
  connect(button("guardar"), &QPushButton::clicked, this, [this] { guardar(); });
  connect(button("cancelar"), &QPushButton::clicked, this, [this] { cancelar(); });
  connect(button("eliminar"), &QPushButton::clicked, this, [this] { darDeBaja(); });
  connect(button("buscar"), &QPushButton::clicked, this, [this] { buscar(); });
  connect(button("salir"), &QPushButton::clicked, this, [this] { salir(); });
}

void RecordScreen::borraformul() {
  for (QWidget* w : inputFields()) w->setEnabled(false);
  button("guardar")->setEnabled(false);
  button("cancelar")->setEnabled(false);
}

void RecordScreen::habiformul() {
  for (QWidget* w : inputFields()) w->setEnabled(true);
}

void RecordScreen::toRest() {
  borraformul();
  for (const char* b : {"agregar", "modificar", "eliminar", "buscar", "salir"}) button(b)->setEnabled(true);
}

// "Buscar" and "Salir" keep their state, so coming from rest both still work during an edit.
void RecordScreen::toEditing() {
  habiformul();
  for (const char* b : {"agregar", "modificar", "eliminar"}) button(b)->setEnabled(false);
  button("guardar")->setEnabled(true);
  button("cancelar")->setEnabled(true);
}

void RecordScreen::onlySalir() {
  borraformul();
  for (const char* b : {"agregar", "modificar", "eliminar", "buscar"}) button(b)->setEnabled(false);
  button("salir")->setEnabled(true);
}

void RecordScreen::cancelar() {
  if (questions::cancela() == questions::No) return;
  toRest();
}

void RecordScreen::salir() {
  if (editing() && questions::salida() == questions::No) return;
  closeScreen();
}

}  // namespace cal
