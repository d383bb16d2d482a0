#include "exchange/ui/ExcelScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Questions.h"
#include "establishments/ui/RequireWorkingEstablishment.h"
#include "exchange/ExcelExport.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace cal {

ExcelScreen::ExcelScreen(Database& db, QWidget* opener) : TaskScreen(opener), db_(db) {
  setWindowTitle("Exportación a Planilla Excel");
  auto* layout = new QVBoxLayout(this);
  listed_ = new QLabel(this);
  listed_->setObjectName("listados");
  layout->addWidget(listed_);
  generar_ = new QPushButton("Generar", this);
  generar_->setObjectName("generar");
  generar_->setEnabled(false);
  layout->addWidget(generar_);
  auto* salirButton = new QPushButton("Salir", this);
  salirButton->setObjectName("salir");
  layout->addWidget(salirButton);
  connect(generar_, &QPushButton::clicked, this, &ExcelScreen::generar);
  connect(salirButton, &QPushButton::clicked, this, &ExcelScreen::salir);

  if (const auto working = requireWorkingEstablishment(db_, false)) {
    cue_ = working->text("cue");
    anexo_ = working->text("anexo");
    const qint64 n = exchange::ExcelExport(db_, cue_, anexo_).listed();
    listed_->setText(QString("Analíticos a exportar: %1").arg(n));
    generar_->setEnabled(n > 0);
  }
}

void ExcelScreen::generar() {
  if (!generar_->isEnabled()) return;
  if (questions::confirma() != questions::Yes) return;
  // Both names first: an Escape at either leaves no worksheet written.
  const QString students = messages().saveFile("Nombre del Archivo de Alumnos:", "c:\\Alumnos", "XLS");
  if (students.isEmpty()) return;
  const QString lines = messages().saveFile("Nombre del Archivo de Analíticos:", "c:\\Analiticos", "XLS");
  if (lines.isEmpty()) return;
  try {
    const QStringList paths = exchange::ExcelExport(db_, cue_, anexo_).write(students, lines);
    generar_->setEnabled(false);
    // A worksheet holds only so many rows: say where the rest went.
    if (paths.size() > 2)
      messages().show("Las planillas no caben en una hoja; se escribieron en:\n" + paths.join("\n"), box::Information,
                      "Exportación a Planilla Excel");
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
  }
}

void ExcelScreen::salir() {
  if (generar_->isEnabled() && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
