#pragma once
#include <memory>

#include "widgets/TaskScreen.h"

class QProgressBar;
class QPushButton;

namespace cal {
class Database;
class StudentGrid;
namespace backup {
class BackupReader;
class WholeBackup;
}

// "Recuperar desde Backup": loads a backup folder the user picks, shows its
// students and replaces the stored tables with it: the 18 files by their
// refill rules, or a folder holding a database copy (the first start's
// rescue backup, the tables saved before a restore) whole.
class RestoreScreen : public TaskScreen {
  Q_OBJECT
 public:
  RestoreScreen(Database& db, QWidget* opener);
  ~RestoreScreen() override;

  StudentGrid* grid() const { return grid_; }

 protected:
  void afterOpen() override;

 private:
  void ubicar();
  void restaurar();
  void salir();
  void unload();

  Database& db_;
  StudentGrid* grid_;
  QPushButton* restaurar_;
  QProgressBar* progreso_;
  std::unique_ptr<backup::BackupReader> loaded_;
  std::unique_ptr<backup::WholeBackup> whole_;
};

}  // namespace cal
