#pragma once
#include "widgets/TaskScreen.h"

class QProgressBar;
class QPushButton;

namespace cal {
class Database;
class StudentGrid;

// "Backup (Copia de Seguridad)": writes the day's backup of the stored
// tables under Resguardo. Possible as soon as the installation holds data of
// its own.
class BackupScreen : public TaskScreen {
  Q_OBJECT
 public:
  BackupScreen(Database& db, QWidget* opener);

  StudentGrid* grid() const { return grid_; }

 private:
  void generar();
  void salir();

  Database& db_;
  QPushButton* generar_;
  QProgressBar* progreso_;
  StudentGrid* grid_;
};

}  // namespace cal
