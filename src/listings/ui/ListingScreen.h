#pragma once
#include <QPointer>
#include <memory>

#include "widgets/TaskScreen.h"
#include "listings/ListingChoices.h"
#include "listings/ListingRequest.h"
#include "listings/ui/ListingPreview.h"

namespace Ui {
class ListingScreen;
}

namespace cal {
class Database;

// pendientes, "Listado de Analíticos Pendientes", and impresos, "Listado de
// Analíticos Impresos": date range, the finalised-only box or the paper
// series, a grouping or an order, and "Imprimir", which lists into
// wanaliticos and shows the layout in a print preview (printing and PDF from
// there). The screen stays open for the next listing.
class ListingScreen : public TaskScreen {
  Q_OBJECT
 public:
  ListingScreen(Database& db, QWidget* opener, listings::Kind kind);
  ~ListingScreen() override;

  void imprimir();
  // The preview of the last listing, while it is open.
  ListingPreview* preview() const { return preview_; }

 protected:
  void afterOpen() override;
  bool closableByTitleBar() const override { return true; }

 private:
  void choose(bool grouped);
  void click(listings::ListingChoices::Box box, bool ticked);
  void showChoices();
  listings::Request request() const;

  Database& db_;
  listings::Kind kind_;
  std::unique_ptr<Ui::ListingScreen> ui_;
  listings::ListingChoices choices_;
  bool missingPrincipal_ = false;
  QPointer<ListingPreview> preview_;
};

}  // namespace cal
