#pragma once
#include <memory>
#include <optional>

#include "widgets/RecordScreen.h"
#include "widgets/SearchSlot.h"
#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueWorkingTables.h"
#include "catalogues/ui/CatalogueSearch.h"
#include "store/Record.h"

namespace Ui {
class CatalogueEditor;
}

namespace cal {
class CatalogueEntries;
class Database;

// The editor of one of the principal establishment's catalogues (grillaestab,
// condicion, documento, califica): add entries, change their text and default
// flag, withdraw and recover them. The catalogue's description says which.
class CatalogueEditor : public RecordScreen {
  Q_OBJECT
 public:
  CatalogueEditor(Database& db, const Catalogue& c, QWidget* opener);
  ~CatalogueEditor() override;

  const Catalogue& catalogue() const { return c_; }
  // The search opened by "Buscar", while it is open.
  CatalogueSearch* search() const { return search_.get(); }
  // The entry on screen as last read from the controls or stored.
  std::optional<Record> shownRow() const { return row_; }

 protected:
  // Finds the principal establishment and shows its first entry.
  void afterOpen() override;
  bool closableByTitleBar() const override { return c_.closeBox; }
  QList<QWidget*> inputFields() const override;
  void agregar() override;
  void modificar() override;
  void guardar() override;
  void darDeBaja() override;
  void buscar() override;

  // After "Guardar" has stored the entry and told so.
  virtual void afterSave() { toRest(); }
  virtual bool refusesOtro() const { return c_.refusesOtro; }

  // The first opening steps: a fresh working copy, the screen at rest, and
  // the principal establishment; false (only "Salir" left) when there is none.
  bool start();
  CatalogueEntries* entries() const { return entries_.get(); }
  void setRow(const std::optional<Record>& row);

  Database& db_;
  const Catalogue& c_;

 private:
  // Keeps the row as the working copy's one row, leaving the controls alone.
  void mirror(const std::optional<Record>& row);
  void syncFromControls();

  CatalogueWorkingTables tables_;
  std::unique_ptr<Ui::CatalogueEditor> ui_;
  std::unique_ptr<CatalogueEntries> entries_;
  std::optional<Record> establishment_;
  std::optional<Record> row_;
  SearchSlot<CatalogueSearch> search_;
};

}  // namespace cal
