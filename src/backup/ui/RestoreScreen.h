#pragma once
#include <memory>

#include "app/ui/TaskScreen.h"

class QPushButton;

namespace cal {
class Database;
class StudentGrid;
namespace backup {
class BackupReader;
}

// "Recuperar desde Backup": loads a backup folder the user picks, shows its
// students and replaces the stored tables with it.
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
  std::unique_ptr<backup::BackupReader> loaded_;
};

}  // namespace cal
