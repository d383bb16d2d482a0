#pragma once
#include <memory>
#include <optional>

#include "widgets/SearchSlot.h"
#include "widgets/TaskScreen.h"
#include "establishments/ui/EstablishmentForm.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "store/Record.h"

namespace Ui {
class PrincipalEstablishmentSelector;
}

namespace cal {
class Database;

// cambia_estab, "Cambio de Establecimiento Principal": confirms the principal
// establishment or picks another through the search.
class PrincipalEstablishmentSelector : public TaskScreen {
  Q_OBJECT
 public:
  PrincipalEstablishmentSelector(Database& db, QWidget* mainWindow);
  ~PrincipalEstablishmentSelector() override;

  void aceptar();
  void salir();
  void buscar();
  EstablishmentSearch* search() const { return search_.get(); }
  std::optional<Record> shownRow() const { return form_->row(); }

 protected:
  // Opens the editor when there is no establishment.
  void afterOpen() override;

 private:
  void setRow(const std::optional<Record>& row);

  Database& db_;
  std::unique_ptr<Ui::PrincipalEstablishmentSelector> ui_;
  std::optional<EstablishmentForm> form_;
  SearchSlot<EstablishmentSearch> search_;
};

}  // namespace cal
