#pragma once
#include <QString>

#include "widgets/TaskScreen.h"

class QProgressBar;
class QPushButton;

namespace cal {
class Database;
class StudentGrid;

// exporexcel, "Exportación a Planilla Excel": the principal establishment's
// transcripts, ticked, and "Generar", which saves the students and
// transcript-lines worksheets under the two names the user gives. The ticks
// only gate "Generar": both worksheets hold every listed transcript.
class ExcelScreen : public TaskScreen {
  Q_OBJECT
 public:
  ExcelScreen(Database& db, QWidget* opener);

  StudentGrid* grid() const { return grid_; }
  void generar();
  void salir();

 private:
  void updateGenerar();

  Database& db_;
  QString cue_, anexo_;
  StudentGrid* grid_;
  QPushButton* generar_;
  QProgressBar* progreso_;
};

}  // namespace cal
