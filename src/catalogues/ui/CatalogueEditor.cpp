/*
 * Drives one catalogue's editing window, with texts, limits and table taken from the Catalogue it
 * is given. start() must find the principal establishment before entries_ exists, and the saving,
 * withdrawing and search steps rely on that. The entry on screen lives in row_, mirrored in the
 * working table: setRow() carries it to the controls, syncFromControls() brings typed input back
 * before a step uses it.
 */
#include "catalogues/ui/CatalogueEditor.h"

#include <algorithm>

#include "platform/Questions.h"
#include "widgets/FormBinder.h"
#include "catalogues/CatalogueEntries.h"
#include "catalogues/ui/CatalogueSearch.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Database.h"
#include "ui_CatalogueEditor.h"

namespace cal {

CatalogueEditor::CatalogueEditor(Database& db, const Catalogue& c, QWidget* opener)
    : RecordScreen(opener), db_(db), c_(c), tables_(db, c), ui_(new Ui::CatalogueEditor) {
  ui_->setupUi(this);
  setObjectName(c_.screen);
  setWindowTitle(c_.caption);
  wireButtons();
  ui_->DESCRIP1->setMaxLength(c_.descripChars);
  binder::capitals(ui_->DESCRIP1);
  if (c_.hasSecondText()) {
    ui_->DESCRIP21->setMaxLength(c_.descrip2Chars);
    binder::capitals(ui_->DESCRIP21);
  } else {
    ui_->DESCRIP21->hide();
    ui_->LBLDESCRIP21->hide();
  }
}

CatalogueEditor::~CatalogueEditor() = default;

QList<QWidget*> CatalogueEditor::inputFields() const {
  QList<QWidget*> out = {ui_->DESCRIP1, ui_->ELEGIR1};
  // Placed between description and default flag, so the list follows description, printed text,
  // flag.
  if (c_.hasSecondText()) out.insert(1, ui_->DESCRIP21);
  return out;
}

bool CatalogueEditor::start() {
  tables_.makeShown();
  borraformul();
  // Without an establishment entries_ stays null, so only "Salir" is left usable.
  establishment_ = requirePrincipalEstablishment(db_, false);
  if (!establishment_) {
    onlySalir();
    return false;
  }
  entries_ = std::make_unique<CatalogueEntries>(db_, c_, establishment_->text("cue"), establishment_->text("anexo"));
  return true;
}

void CatalogueEditor::afterOpen() {
  if (!start()) return;
  const auto first = entries_->first();
  toRest();
  if (first) {
    setRow(first);
  } else {
    // An empty catalogue has nothing to modify or withdraw.
    button("modificar")->setEnabled(false);
    button("eliminar")->setEnabled(false);
  }
}

// With no row the working copy is emptied but the controls keep what they show.
void CatalogueEditor::setRow(const std::optional<Record>& row) {
  mirror(row);
  if (!row_) return;
  binder::show(this, *row_);
}

void CatalogueEditor::mirror(const std::optional<Record>& row) {
  row_ = row;
  tables_.setShown(row_);
}

void CatalogueEditor::syncFromControls() {
  // The fields are bound to the working copy: what is typed is its row.
  if (!row_) return;
  // Starts from the current row so that columns the controls do not supply keep their values.
  Record r = *row_;
  binder::read(this, r);
  mirror(r);
}

void CatalogueEditor::agregar() {
  // The blank row replaces the entry on screen, so its code matches no stored entry when add()
  // looks it up.
  setRow(Record(c_.def()));
  toEditing();
  ui_->DESCRIP1->setFocus();
}

void CatalogueEditor::modificar() {
  syncFromControls();
  // Refuses a row without a numeric establishment key, such as a blank one, and a withdrawn entry,
  // which has to be recovered first.
  if (!row_ || text::leadingNumber(row_->text("cue")) == 0 || row_->stamp("fechbaja").isValid()) {
    messages().show("No se pueden modificar Datos", box::Information, "Corrección de Datos");
    return;
  }
  toEditing();
  ui_->DESCRIP1->setFocus();
}

void CatalogueEditor::guardar() {
  syncFromControls();
  if (!row_) return;
  // The entry belongs to the principal establishment before anything is checked.
  Record shown = *row_;
  shown.set("cue", establishment_->text("cue"));
  shown.set("anexo", establishment_->text("anexo"));
  // Mirrored before the checks, so the establishment key stays in the row even when a check fails
  // or the question is answered "No".
  mirror(shown);

  if (const Refusal failed = CatalogueEntries::check(c_, shown, refusesOtro())) {
    messages().show(*failed);
    return;
  }
  if (questions::confirma() == questions::No) return;
  if (novedad() == Novedad::Adding) {
    // On success add() has replaced shown with the stored row, new code included. Each refusal
    // returns before saved(), leaving the typed input on screen.
    switch (entries_->add(shown)) {
      case CatalogueEntries::Saved::AlreadyStored: return error(c_.alreadyStored);
      case CatalogueEntries::Saved::Full:
        return error("No quedan códigos libres en este catálogo: el último posible es 9999");
      default: break;
    }
  } else {
    if (entries_->modify(shown) == CatalogueEntries::Saved::Missing) return error(c_.missing);
    // Read again because modify() does not update its argument, and the stored row may carry a new
    // fechmodi. The dereference relies on modify() having just found this code.
    shown = *entries_->find(shown.integer("codigo"));
  }
  setRow(shown);
  saved();
  afterSave();
}

void CatalogueEditor::darDeBaja() {
  syncFromControls();
  // Local to this call and captured by reference in the lambdas below, so they must not outlive
  // it.
  const qint64 code = row_ ? row_->integer("codigo") : 0;
  const auto r = withdrawStep(row_, {"Debe seleccionar Establecimiento de Grilla", c_.withdrawNotice, c_.recoverNotice,
                                     "Baja de establecimiento", [&] { return entries_->find(code).has_value(); },
                                     c_.missing,
                                     [&](bool withdraw) { return entries_->toggleWithdrawal(code, withdraw); }});
  // No row back means no withdrawal or recovery to show, so the screen stays as it is.
  if (!r) return;
  setRow(r);
  saved();
  toRest();
}

void CatalogueEditor::buscar() {
  // The search receives a test of whether this editor is at rest, and a chosen row comes back
  // through setRow().
  search_.open(new CatalogueSearch(db_, c_, establishment_->text("cue"), establishment_->text("anexo"), this,
                                   [this] { return !editing(); }),
               this, [this](const Record& r) { setRow(r); });
}

}  // namespace cal
