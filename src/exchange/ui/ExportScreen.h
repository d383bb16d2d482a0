#pragma once
#include <memory>
#include <optional>

#include "widgets/TaskScreen.h"
#include "exchange/SetKind.h"
#include "store/Record.h"

namespace Ui {
class ExportScreen;
}

namespace cal {
class Database;
class StudentGrid;

// exporimprimir, "Exportación para Impresión en otro Establecimiento", and
// exporsuper, "Exportación para Organismo Superior": the transcripts the
// export lists, ticked, and "Generar", which writes the set of the ticked
// ones (and, for printing elsewhere, marks them exported).
class ExportScreen : public TaskScreen {
  Q_OBJECT
 public:
  ExportScreen(Database& db, QWidget* opener, const exchange::SetKind& kind);
  ~ExportScreen() override;

  StudentGrid* grid() const { return grid_; }
  void generar();
  void salir();
  void todos();
  void ninguno();
  // Leaving the series field lists the transcripts printed on it again.
  void serieLeft();

 private:
  bool forAuthority() const { return !kind_.marksExported; }
  void list();
  void updateGenerar();

  Database& db_;
  const exchange::SetKind& kind_;
  std::unique_ptr<Ui::ExportScreen> ui_;
  StudentGrid* grid_;
  std::optional<Record> principal_;
  QString listedSerie_;
};

}  // namespace cal
