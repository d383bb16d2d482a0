#include "listings/ui/ListingScreen.h"

#include "establishments/WorkingEstablishment.h"
#include "store/Database.h"

namespace cal {

ListingScreen::ListingScreen(Database& db, QWidget* opener, const QString& caption)
    : FrameScreen(opener, caption, "Los listados todavía no están disponibles en esta versión.") {
  auto row = working::find(db);
  working::makeWorkingTable(db, "wprincipal", "establecimientos");
  if (row) db.insert("work.wprincipal", *row);
}

}  // namespace cal
