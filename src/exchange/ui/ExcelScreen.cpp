/*
 * Lets the user export the principal establishment's transcripts to two worksheets. The
 * constructor builds the widgets, looks up the principal establishment and hands the grid the keys
 * with a loader for their rows. Tick changes run updateGenerar(), whose button state then steers
 * the rest: generar() refuses to run while it is disabled, and salir() may ask before closing
 * while it is enabled. cue_ and anexo_ are filled at construction and passed to ExcelExport.
 */
#include "exchange/ui/ExcelScreen.h"

#include <QDir>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Questions.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "exchange/ExcelExport.h"
#include "exchange/ExportList.h"
#include "widgets/BusyProgress.h"
#include "widgets/StudentGrid.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace cal {
namespace {
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

ExcelScreen::ExcelScreen(Database& db, QWidget* opener) : TaskScreen(opener), db_(db) {
  setWindowTitle("Exportación a Planilla Excel");
  auto* layout = new QVBoxLayout(this);
  grid_ = new StudentGrid(false, this);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  auto* todos = button("Todos", "Todos", this);
  auto* ninguno = button("Ninguno", "Ninguno", this);
  generar_ = button("Generar", "generar", this);
  auto* salirButton = button("Salir", "salir", this);
  for (QPushButton* b : {todos, ninguno, generar_, salirButton}) buttons->addWidget(b);
  layout->addLayout(buttons);
  progreso_ = BusyProgress::hiddenBar(this);
  layout->addWidget(progreso_);
  resize(1100, 560);
  generar_->setEnabled(false);
  connect(grid_, &StudentGrid::tickChanged, this, &ExcelScreen::updateGenerar);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    // Closes at once, without the question salir() may ask.
    if (i.column() == grid_->printedColumn()) closeScreen();
  });
  connect(todos, &QPushButton::clicked, this, [this] {
    grid_->tickAll(true);
    updateGenerar();
  });
  connect(ninguno, &QPushButton::clicked, this, [this] {
    grid_->tickAll(false);
    updateGenerar();
  });
  connect(generar_, &QPushButton::clicked, this, &ExcelScreen::generar);
  connect(salirButton, &QPushButton::clicked, this, &ExcelScreen::salir);

  // Without a principal establishment the grid gets no keys and generar_ stays disabled from
  // above, so generar() never runs with cue_ and anexo_ unset.
  if (const auto principal = requirePrincipalEstablishment(db_, false)) {
    cue_ = principal->text("cue");
    anexo_ = principal->text("anexo");
    // The loader holds the database's address, not this screen, so the database must outlive the
    // grid.
    grid_->setStudents(exchange::ExportList(db_).everyKeys(cue_, anexo_),
                       [db = &db_](const QList<qint64>& keys) { return exchange::ExportList(*db).rows(keys); });
    updateGenerar();
  }
}

void ExcelScreen::updateGenerar() { generar_->setEnabled(grid_->tickedRows() > 0); }

void ExcelScreen::generar() {
  // generar() is public and can be called without a click, so the button's state is checked here
  // as well.
  if (!generar_->isEnabled()) return;
  if (questions::confirma() != questions::Yes) return;
  // Both names first: an Escape at either leaves no worksheet written.
  const QString students = messages().saveFile("Nombre del Archivo de Alumnos:", paths::defaultFile("c:\\Alumnos"), "XLS");
  if (students.isEmpty()) return;
  const QString lines = messages().saveFile("Nombre del Archivo de Analíticos:", paths::defaultFile("c:\\Analiticos"), "XLS");
  if (lines.isEmpty()) return;
  try {
    QStringList paths;
    {
      BusyProgress busy(progreso_);
      paths = exchange::ExcelExport(db_, cue_, anexo_).write(students, lines, busy.progress());
    }
    // Skipped when write() throws, so the user can try again at once. After a success salir()
    // closes without asking, until a tick change enables the button again.
    generar_->setEnabled(false);
    // A worksheet holds only so many rows: say where the rest went.
    for (QString& p : paths) p = QDir::toNativeSeparators(p);
    if (paths.size() > 2)
      messages().show("Las planillas no caben en una hoja; se escribieron en:\n" + paths.join("\n"), box::Information,
                      "Exportación a Planilla Excel");
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
  }
}

void ExcelScreen::salir() {
  if (generar_->isEnabled() && grid_->records()->rowCount() > 0 && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
