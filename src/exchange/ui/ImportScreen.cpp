/*
 * Takes an exchange set through its stages: choose a type, read a folder, look at the students,
 * then merge the ticked ones or save the rejected rows. importarSet() checks for missing files,
 * has SetReader fill the working tables, shows the students and sets accepted_. generar() merges
 * only while accepted_ holds, and errores() saves the rejected rows as worksheets. rowids_ runs
 * parallel to the grid's rows and turns ticks into working-table keys, so the two are filled and
 * cleared together.
 */
#include "exchange/ui/ImportScreen.h"

#include <QFocusEvent>

#include "platform/Questions.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "exchange/ErrorSheets.h"
#include "exchange/ExportList.h"
#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "widgets/BusyProgress.h"
#include "widgets/StudentGrid.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "ui_ImportScreen.h"

namespace cal {
namespace {

const char* kRefused = "Se han detectado errores en la validación de la información";
const char* kMerged =
    "Se ha importado la información de los archivos : ALUMNOS ,ESTABLECIMIENTOS ,CARRERAS ,ASIGNATURAS, ANALITICOS, "
    "IMPRESIONES, TIPOCALI, GRILLAESTABLE, TIPODOC y CONDICION";
const char* kError = "Se ha producido un Error";

// The prefix of each entry of the type list; none for "Seleccione Tipo".
QString prefixOf(int entry) {
  // Entry 0 is the placeholder and -1 means no entry, as after a merge; both give an empty prefix,
  // which stops importarSet().
  return entry == 1 ? exchange::kPrintPrefix : entry == 2 ? exchange::kAuthorityPrefix : "";
}

}  // namespace

ImportScreen::ImportScreen(Database& db, QWidget* opener)
    : TaskScreen(opener), db_(db), ui_(new Ui::ImportScreen) {
  ui_->setupUi(this);
  // Two buttons are easily confused: ui_->Generar starts the read and ui_->Generar1 the merge, and
  // it is the second that is given the object name "Generar" here.
  ui_->Generar1->setObjectName("Generar");
  grid_ = new StudentGrid(true, this);
  ui_->lista->addWidget(grid_);
  resize(1200, 560);
  ui_->wtipo->addItems({"Seleccione Tipo", "Para Imprimir", "Para Organismo Superior"});
  ui_->wtipo->installEventFilter(this);
  // activated comes from the user's choice alone, so setCurrentIndex(-1) in generar() does not run
  // typeChosen().
  connect(ui_->wtipo, &QComboBox::activated, this, &ImportScreen::typeChosen);
  connect(ui_->Generar, &QPushButton::clicked, this, &ImportScreen::importarSet);
  connect(ui_->Generar1, &QPushButton::clicked, this, &ImportScreen::generar);
  connect(ui_->errores, &QPushButton::clicked, this, &ImportScreen::errores);
  connect(ui_->Todos, &QPushButton::clicked, this, &ImportScreen::todos);
  connect(ui_->Ninguno, &QPushButton::clicked, this, &ImportScreen::ninguno);
  connect(ui_->salir, &QPushButton::clicked, this, &ImportScreen::salir);
  connect(grid_, &StudentGrid::tickChanged, this, &ImportScreen::updateGenerar);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == grid_->printedColumn()) closeScreen();
  });

  // Creates the tables that read() and studentKeys() need; dropping the old ones also clears the
  // rejected rows of an earlier import.
  exchange::SetReader(db_).prepare();
  requirePrincipalEstablishment(db_, false);  // told only: the import works without it
  for (QWidget* w : {static_cast<QWidget*>(ui_->Generar), static_cast<QWidget*>(ui_->Generar1),
                     static_cast<QWidget*>(ui_->errores), static_cast<QWidget*>(ui_->Todos),
                     static_cast<QWidget*>(ui_->Ninguno)})
    w->setEnabled(false);
  ui_->wtipo->setFocus();
}

ImportScreen::~ImportScreen() = default;

QPushButton* ImportScreen::importar() const { return ui_->Generar; }
QPushButton* ImportScreen::generarButton() const { return ui_->Generar1; }

bool ImportScreen::eventFilter(QObject* watched, QEvent* e) {
  // Only the user leaving the list counts: the focus the screen itself moves
  // away (to "Errores" after a refused read) must not enable "Importar" again.
  if (watched == ui_->wtipo && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason) typeChosen();
  }
  // The event is only observed here: the base class still gets it and its answer is returned.
  return TaskScreen::eventFilter(watched, e);
}

void ImportScreen::typeChosen() { ui_->Generar->setEnabled(ui_->wtipo->currentIndex() > 0); }

// Ticks are not enough: after a refused read the students are still listed, and accepted_ keeps
// them from being merged.
void ImportScreen::updateGenerar() { ui_->Generar1->setEnabled(accepted_ && grid_->tickedRows() > 0); }

void ImportScreen::showStudents() {
  // The working table holds the students' lines, read a page at a time as
  // they are shown; the grid adds the ticks.
  rowids_ = exchange::SetReader(db_).studentKeys();
  // students() returns rows by rowid, the order studentKeys() lists them in, so row r of the grid
  // stays rowids_[r].
  grid_->setStudents(rowids_, [db = &db_](const QList<qint64>& keys) { return exchange::SetReader(*db).students(keys); });
}

void ImportScreen::importarSet() {
  const QString prefix = prefixOf(ui_->wtipo->currentIndex());
  if (prefix.isEmpty()) return;
  const QString folder = messages().chooseFolder("Selecciona la Carpeta", paths::installFolder(), "Archivos de Reguardo");
  if (folder.isEmpty()) return;
  if (const Refusal missing = exchange::SetReader::missingFile(folder, prefix)) {
    messages().show(*missing);
    return;
  }
  exchange::SetReader::Outcome out;
  try {
    BusyProgress busy(ui_->progreso);
    out = exchange::SetReader(db_).read(folder, prefix, busy.progress());
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, kError);
    return;
  }
  showStudents();
  // One rejected row in any file refuses the set, even with 300 students read, and so does a set
  // without student rows. This is assigned before updateGenerar(), which reads it.
  accepted_ = out.accepted();
  if (accepted_) {
    ui_->Todos->setChecked(true);
    for (QPushButton* b : {ui_->Generar1, ui_->Todos, ui_->Ninguno}) b->setEnabled(true);
    updateGenerar();
    return;
  }
  // A refused read merges nothing until a read is accepted.
  ui_->Generar1->setEnabled(false);
  messages().show(kRefused, box::Warning, kError);
  ui_->Generar->setEnabled(false);
  ui_->errores->setEnabled(true);
  ui_->errores->setFocus();
}

void ImportScreen::errores() {
  exchange::ErrorSheets sheets(db_);
  QStringList written;
  bool continued = false;
  try {
    for (const exchange::ExchangeFile& f : sheets.withRows()) {
      const QString name = messages().saveFile(f.errorPrompt, paths::defaultFile(f.errorDefault), "XLS");
      // An empty name ends the round for the remaining files too; worksheets already written stay.
      if (name.isEmpty()) break;
      const QStringList paths = sheets.write(f, name);
      // One file that needs a second worksheet is enough to have every written path listed below.
      continued = continued || paths.size() > 1;
      written += paths;
    }
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, kError);
    return;
  }
  // A worksheet holds only so many rows: say where the rest went.
  if (continued)
    messages().show("Las planillas de errores no caben en una hoja; se escribieron en:\n" + written.join("\n"),
                    box::Information, "Importación de Datos");
}

void ImportScreen::generar() {
  if (!accepted_ || grid_->tickedRows() == 0) return;
  if (questions::confirma() != questions::Yes) return;
  QList<qint64> ticked;
  // Grid rows become working-table keys: rows 0 and 2 ticked, with rowids_ holding 1, 2, 3, give 1
  // and 3.
  for (int r : grid_->ticked()) ticked.append(rowids_[r]);
  try {
    BusyProgress busy(ui_->progreso);
    exchange::SetMerge(db_).merge(ticked, busy.progress());
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, kError);
    return;
  }
  grid_->setStudents(QList<Record>{});
  rowids_.clear();
  // Keeps updateGenerar() from enabling the merge until another read is accepted.
  accepted_ = false;
  ui_->Generar->setEnabled(false);
  ui_->wtipo->setCurrentIndex(-1);
  messages().show(kMerged, box::Information, "Importación de Datos");
  ui_->Generar1->setEnabled(false);
}

void ImportScreen::todos() {
  grid_->tickAll(true);
  updateGenerar();
}

void ImportScreen::ninguno() {
  grid_->tickAll(false);
  updateGenerar();
}

void ImportScreen::salir() {
  // The question comes up only while a merge is still possible. After a refused read or a finished
  // merge Generar1 is disabled and the screen closes at once.
  if (ui_->Generar1->isEnabled() && grid_->records()->rowCount() > 0 && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
