#pragma once
#include "widgets/FrameScreen.h"

namespace cal {
class Database;

// The process screens' frame: "Generar" (disabled) and "Salir". The exchange
// screens refuse to work without a principal establishment; the processes
// themselves come with data exchange and backup.
class ProcessScreen : public FrameScreen {
  Q_OBJECT
 public:
  ProcessScreen(Database& db, QWidget* opener, const QString& caption, bool needsPrincipalEstablishment);
};

}  // namespace cal
