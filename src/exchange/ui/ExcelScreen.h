#pragma once
#include <QString>

#include "app/ui/TaskScreen.h"

class QLabel;
class QPushButton;

namespace cal {
class Database;

// exporexcel, "Exportación a Planilla Excel": the working establishment's
// listed transcripts and "Generar", which saves the students and transcript
// lines worksheets under the two names the user gives.
class ExcelScreen : public TaskScreen {
  Q_OBJECT
 public:
  ExcelScreen(Database& db, QWidget* opener);

  void generar();
  void salir();

 private:
  Database& db_;
  QString cue_, anexo_;
  QLabel* listed_;
  QPushButton* generar_;
};

}  // namespace cal
