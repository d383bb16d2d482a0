/*
 * Turns the catalogue editor into a one-shot screen that adds an entry for its caller. Saving
 * records the code and closes the screen; the closed signal then runs handBack(), which passes
 * that code on, or none if nothing was saved.
 */
#include "catalogues/ui/CatalogueQuickAdd.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "catalogues/CatalogueEntries.h"
#include "catalogues/QuickAddCaller.h"
#include "catalogues/QuickAddHandBack.h"

namespace cal {

CatalogueQuickAdd::CatalogueQuickAdd(Database& db, const Catalogue& c, QuickAddCaller& caller, const QString& solapa)
    : CatalogueEditor(db, c, caller.widget()), caller_(caller), callerWidget_(caller.widget()), solapa_(solapa) {
  setObjectName(c_.quickAdd);
  button("buscar")->setEnabled(false);
  if (!c_.quickAddShowsDefault) {
    findChild<QCheckBox*>("ELEGIR1")->hide();
    findChild<QLabel*>("LBLELEGIR1")->hide();
  }
  connect(this, &TaskScreen::closed, this, [this] { handBack(); });
}

void CatalogueQuickAdd::afterOpen() {
  if (!start()) return;
  // Adding starts by itself only when the catalogue already has an entry; otherwise the screen
  // stays at rest.
  const bool any = entries()->first().has_value();
  toRest();
  button("modificar")->setEnabled(false);
  button("eliminar")->setEnabled(false);
  if (any) startAdding();
}

void CatalogueQuickAdd::ownButtons(ButtonState state) {
  button("buscar")->setEnabled(false);
  // "Buscar" is off in every state, while these two depend on the catalogue once the screen is
  // back at rest.
  if (state == ButtonState::Rest && !c_.quickAddKeepsModify) {
    button("modificar")->setEnabled(false);
    button("eliminar")->setEnabled(false);
  }
}

void CatalogueQuickAdd::afterSave() {
  // Must be set before closeScreen(), because handBack() reads it on closing.
  savedCode_ = shownRow()->integer("codigo");
  button("guardar")->setEnabled(false);
  closeScreen();
}

void CatalogueQuickAdd::handBack() {
  // The caller is disabled while this screen is open, so it is still there;
  // the guard only keeps a torn-down caller from being told anything.
  if (!callerWidget_) return;
  handBackQuickAdd(caller_, c_, entries(), solapa_, savedCode_);
}

}  // namespace cal
