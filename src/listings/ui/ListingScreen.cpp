#include "listings/ui/ListingScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "establishments/WorkingEstablishment.h"
#include "store/Database.h"

namespace cal {

ListingScreen::ListingScreen(Database& db, QWidget* opener, const QString& caption) : TaskScreen(opener) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Los listados todavía no están disponibles en esta versión.", this));
  auto* salir = new QPushButton("Salir", this);
  salir->setObjectName("salir");
  layout->addWidget(salir);
  connect(salir, &QPushButton::clicked, this, [this] { closeScreen(); });
  auto row = working::find(db);
  working::makeWorkingTable(db, "wprincipal", "establecimientos");
  if (row) db.insert("work.wprincipal", *row);
}

}  // namespace cal
