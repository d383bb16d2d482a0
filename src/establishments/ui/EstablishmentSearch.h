#pragma once
#include <memory>

#include "widgets/SearchScreen.h"

namespace Ui {
class EstablishmentSearch;
}

namespace cal {
class Database;

// f_busestab, "Búsqueda de Establecimientos": every establishment whose
// province is known, withdrawn ones on grey; hands back the chosen row read
// afresh from establecimientos.
class EstablishmentSearch : public SearchScreen {
  Q_OBJECT
 public:
  EstablishmentSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest);
  ~EstablishmentSearch() override;

 protected:
  bool keep(const Record& row) const override;
  void clearFilterFields() override;
  QColor rowColour(const Record& row) const override;
  Record resolve(const Record& listed) const override;

 private:
  Database& db_;
  std::unique_ptr<Ui::EstablishmentSearch> ui_;
  QHash<qint64, QString> provinceNames_;
};

}  // namespace cal
