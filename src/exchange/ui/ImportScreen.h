#pragma once
#include <memory>

#include "widgets/TaskScreen.h"

class QPushButton;

namespace Ui {
class ImportScreen;
}

namespace cal {
class Database;
class StudentGrid;

// imporimprimir, "Importación para Impresión de otro Establecimiento": reads
// an exchange set from a folder ("Importar"), shows its students, saves the
// rejected rows ("Errores") and merges the ticked students ("Generar").
class ImportScreen : public TaskScreen {
  Q_OBJECT
 public:
  ImportScreen(Database& db, QWidget* opener);
  ~ImportScreen() override;

  StudentGrid* grid() const { return grid_; }
  QPushButton* importar() const;
  QPushButton* generarButton() const;
  // The type list was picked or left.
  void typeChosen();
  void importarSet();
  void errores();
  void generar();
  void todos();
  void ninguno();
  void salir();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void updateGenerar();
  void showStudents();

  Database& db_;
  std::unique_ptr<Ui::ImportScreen> ui_;
  StudentGrid* grid_;
  QList<qint64> rowids_;  // of the student working table, row by row of the grid
  bool accepted_ = false;  // the last read was accepted: only then may "Generar" merge
};

}  // namespace cal
