#pragma once
#include "app/ui/TaskScreen.h"

namespace cal {
class Database;

// The process screens' frame: "Generar" and "Salir". The exchange screens
// refuse to work without a working establishment; the processes themselves
// come with data exchange and backup.
class ProcessScreen : public TaskScreen {
  Q_OBJECT
 public:
  ProcessScreen(Database& db, QWidget* opener, const QString& caption, bool needsWorkingEstablishment);
};

}  // namespace cal
