/*
 * Drives both kinds of set export, with kind_ deciding the title, the query, the use of the series
 * and whether the rows are marked afterwards. list() fills the grid from principal_ and the series
 * field and records that series in listedSerie_. generar() compares the two to relist a series
 * still being typed, then writes the ticked keys through SetWriter and empties the grid. The
 * Generar button follows whether anything is ticked, and salir() relies on it.
 */
#include "exchange/ui/ExportScreen.h"

#include <QDir>

#include "platform/Questions.h"
#include "establishments/PrincipalEstablishment.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "exchange/ExportList.h"
#include "exchange/SetWriter.h"
#include "widgets/BusyProgress.h"
#include "widgets/StudentGrid.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "ui_ExportScreen.h"

namespace cal {

ExportScreen::ExportScreen(Database& db, QWidget* opener, const exchange::SetKind& kind)
    : TaskScreen(opener), db_(db), kind_(kind), ui_(new Ui::ExportScreen) {
  ui_->setupUi(this);
  setWindowTitle(forAuthority() ? "Exportación para Organismo Superior"
                                : "Exportación para Impresión en otro Establecimiento");
  grid_ = new StudentGrid(false, this);
  ui_->lista->addWidget(grid_);
  resize(1100, 560);
  connect(grid_, &StudentGrid::tickChanged, this, &ExportScreen::updateGenerar);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == grid_->printedColumn()) closeScreen();
  });
  connect(ui_->Generar, &QPushButton::clicked, this, &ExportScreen::generar);
  connect(ui_->salir, &QPushButton::clicked, this, &ExportScreen::salir);
  connect(ui_->Todos, &QPushButton::clicked, this, &ExportScreen::todos);
  connect(ui_->Ninguno, &QPushButton::clicked, this, &ExportScreen::ninguno);
  connect(ui_->SERIE1, &QLineEdit::editingFinished, this, &ExportScreen::serieLeft);
  if (!forAuthority()) {
    ui_->SERIE1->setReadOnly(true);
    ui_->SERIE1->setFocusPolicy(Qt::NoFocus);
  }
  principal_ = requirePrincipalEstablishment(db_, false);
  if (!principal_) {
    ui_->Generar->setEnabled(false);
    return;
  }
  // Set before list(), which reads the series back from this field.
  ui_->SERIE1->setText(QString::number(principal_->integer("serie")));
  list();
}

// Defined here because ui_ needs the complete Ui::ExportScreen to delete it, and the header only
// declares that class.
ExportScreen::~ExportScreen() = default;

void ExportScreen::list() {
  listedSerie_ = ui_->SERIE1->text().trimmed();
  if (!principal_) return;
  exchange::ExportList query(db_);
  const QString cue = principal_->text("cue"), anexo = principal_->text("anexo");
  // Text that is not a number becomes series 0. generar() converts listedSerie_ the same way, so
  // the list and the written set use the same series.
  grid_->setStudents(forAuthority() ? query.forAuthorityKeys(cue, anexo, listedSerie_.toLongLong())
                                    : query.forPrintingKeys(cue, anexo),
                     [db = &db_](const QList<qint64>& keys) { return exchange::ExportList(*db).rows(keys); });
  ui_->Todos->setChecked(true);
  updateGenerar();
}

void ExportScreen::updateGenerar() { ui_->Generar->setEnabled(grid_->tickedRows() > 0); }

void ExportScreen::serieLeft() {
  if (!forAuthority()) return;
  // If no principal establishment is found now, list() stops after noting the series, and
  // generar() ends at its own principal_ check.
  principal_ = principal::find(db_);
  list();
}

void ExportScreen::todos() {
  grid_->tickAll(true);
  updateGenerar();
}

void ExportScreen::ninguno() {
  grid_->tickAll(false);
  updateGenerar();
}

void ExportScreen::generar() {
  // A series typed and not yet left lists its own transcripts first.
  if (forAuthority() && ui_->SERIE1->text().trimmed() != listedSerie_) {
    serieLeft();
    if (!ui_->Generar->isEnabled()) return;
  }
  if (!principal_ || grid_->tickedRows() == 0) return;
  if (questions::confirma() != questions::Yes) return;
  const QList<qint64> ticked = grid_->tickedKeys();
  QString folder;
  try {
    BusyProgress busy(ui_->progreso);
    exchange::SetWriter writer(db_, kind_);
    folder = writer.write(principal_->text("cue"), principal_->text("anexo"), ticked,
                          forAuthority() ? std::optional<qint64>(listedSerie_.toLongLong()) : std::nullopt,
                          busy.progress());
    // Reached only once write() has returned, so a set that could not be written marks nothing;
    // both calls get the same keys.
    if (kind_.marksExported) exchange::ExportList(db_).markExported(ticked);
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
    return;
  }
  // The folder, then the system's own separator before what was copied.
  messages().show("En " + folder + QDir::separator() + kind_.copied, box::Information, "Exportación de Datos");
  // With no rows and Generar disabled, salir() closes without its question.
  grid_->setStudents(QList<Record>{});
  ui_->Generar->setEnabled(false);
}

void ExportScreen::salir() {
  if (ui_->Generar->isEnabled() && grid_->records()->rowCount() > 0 && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
