#pragma once
#include "app/ui/FrameScreen.h"

namespace cal {
class Database;

// The listing screens' frame: on opening it rebuilds the one-row copy
// wprincipal of the working establishment. Its listings come with printing.
class ListingScreen : public FrameScreen {
  Q_OBJECT
 public:
  ListingScreen(Database& db, QWidget* opener, const QString& caption);
};

}  // namespace cal
