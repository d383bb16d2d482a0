#pragma once
#include <memory>

#include "widgets/SearchScreen.h"
#include "catalogues/Catalogue.h"

namespace Ui {
class CatalogueSearch;
}

namespace cal {
class Database;

// The search of one catalogue (f_busgriest, f_buscondi, f_bustipod,
// f_buscalif): every entry of the establishment, withdrawn ones included,
// narrowed by description (and printed text) and by the default flag.
class CatalogueSearch : public SearchScreen {
  Q_OBJECT
 public:
  CatalogueSearch(Database& db, const Catalogue& c, const QString& cue, const QString& anexo, QWidget* caller,
                  std::function<bool()> callerAtRest);
  ~CatalogueSearch() override;

 protected:
  bool keep(const Record& row) const override;
  void clearFilterFields() override;

 private:
  const Catalogue& c_;
  std::unique_ptr<Ui::CatalogueSearch> ui_;
};

}  // namespace cal
