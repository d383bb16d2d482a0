#pragma once
#include <memory>
#include <optional>

#include "widgets/RecordScreen.h"
#include "widgets/SearchSlot.h"
#include "establishments/Establishments.h"
#include "establishments/ui/EstablishmentForm.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "store/Record.h"

namespace Ui {
class EstablishmentEditor;
}

namespace cal {
class Database;

// The establishment editor estableci, "Datos del Establecimiento": every
// establishment of the installation, not only the principal one.
class EstablishmentEditor : public RecordScreen {
  Q_OBJECT
 public:
  EstablishmentEditor(Database& db, QWidget* opener);
  ~EstablishmentEditor() override;

  // Leaving "Desde" fills "Hasta" from the values on screen.
  void leaveDesde();
  // The search opened by "Buscar", while it is open.
  EstablishmentSearch* search() const { return search_.get(); }
  // The row on screen (the working copy westablecimientos).
  std::optional<Record> shownRow() const { return row(); }

 protected:
  QList<QWidget*> inputFields() const override;
  void agregar() override;
  void modificar() override;
  void guardar() override;
  void darDeBaja() override;
  void buscar() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void setRow(const std::optional<Record>& row);
  const std::optional<Record>& row() const;
  Record typedRow() const;
  void syncFromControls();

  Database& db_;
  Establishments ops_;
  std::unique_ptr<Ui::EstablishmentEditor> ui_;
  std::optional<EstablishmentForm> form_;
  SearchSlot<EstablishmentSearch> search_;
};

}  // namespace cal
