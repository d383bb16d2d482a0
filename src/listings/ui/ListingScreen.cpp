#include "listings/ui/ListingScreen.h"

#include "establishments/WorkingEstablishment.h"

namespace cal {

ListingScreen::ListingScreen(Database& db, QWidget* opener, const QString& caption)
    : FrameScreen(opener, caption, "Los listados todavía no están disponibles en esta versión.") {
  working::writePrincipalCopy(db);
}

}  // namespace cal
