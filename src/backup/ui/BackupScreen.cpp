/*
 * Shows the students a backup would list and, once confirmed, writes the day's backup of the
 * stored tables. The constructor builds the window and gives the grid two callbacks, one fetching
 * a page of keys and one turning those keys into records. The enabled state of the Generar button
 * is shared: it decides whether a backup can run and whether leaving asks first.
 */
#include "backup/ui/BackupScreen.h"

#include <QDate>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Questions.h"
#include "backup/BackupFiles.h"
#include "backup/TableBackup.h"
#include "exchange/ExportList.h"
#include "widgets/BusyProgress.h"
#include "widgets/StudentGrid.h"
#include "store/Record.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "conversion/RescueBackup.h"

namespace cal {

BackupScreen::BackupScreen(Database& db, QWidget* opener) : TaskScreen(opener), db_(db) {
  setWindowTitle("Resguardo de Información");
  auto* layout = new QVBoxLayout(this);
  grid_ = new StudentGrid(true, this);
  grid_->setColumnHidden(0, true);  // the list has no tick here
  layout->addWidget(grid_);
  resize(1100, 560);
  auto* group = new QWidget(this);
  group->setObjectName("Generacion");
  auto* groupLayout = new QVBoxLayout(group);
  generar_ = new QPushButton("Generar", group);
  generar_->setObjectName("generar");
  groupLayout->addWidget(generar_);
  layout->addWidget(group);
  progreso_ = BusyProgress::hiddenBar(this);
  layout->addWidget(progreso_);
  auto* salir = new QPushButton("Salir", this);
  salir->setObjectName("salir");
  layout->addWidget(salir);
  connect(generar_, &QPushButton::clicked, this, &BackupScreen::generar);
  connect(salir, &QPushButton::clicked, this, &BackupScreen::salir);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == grid_->printedColumn()) closeScreen();
  });
  paths::ensureFolder(paths::backupFolder());
  // The list is read a page at a time as it is shown.
  StudentGrid::Next next = [db = &db_, after = QVariantList()](int count) mutable {
    // `after` lives in the closure and carries over from one page request to the next, hence the
    // mutable lambda.
    return backup::listedStudentKeys(*db, after, count);
  };
  grid_->setStudents(std::move(next), [db = &db_](const QList<qint64>& keys) {
    // Field names of the list's row, as "ALUMNOS" has them.
    QStringList names;
    // Names and row values are paired by position: row[3] goes to the field named names[3], so
    // both must keep the same order.
    for (const dbf::Field& f : backup::studentFileFields()) names.append(f.name);
    QList<Record> students;
    backup::eachListedStudent(*db, keys, [&](const QVariantList& row) {
      Record r(exchange::studentListTable());
      // A backup field that the list's table lacks is skipped.
      for (int i = 0; i < row.size(); ++i)
        if (r.table().has(names[i])) r.set(names[i], row[i]);
      students.append(r);
    });
    return students;
  });
  generar_->setEnabled(rescue::holdsData(db_));
}

void BackupScreen::generar() {
  if (!generar_->isEnabled() || questions::confirma() != questions::Yes) return;
  QString folder;
  try {
    // The hourglass and the bar until the tables are written, whatever the outcome.
    BusyProgress busy(progreso_);
    folder = backup::makeDayBackup(db_, paths::backupFolder(), QDate::currentDate(), busy.progress());
  } catch (const Error& e) {
    // The button and list are left as they were, so the backup can be tried again.
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
    return;
  }
  messages().show("En " + QDir::toNativeSeparators(folder) + " Se ha Realizado una copia de las Tablas del Sistema.",
                  box::Information, "Resguardo de Información");
  // Disabled after a success, the button blocks a second run from this screen and lets salir close
  // without a question.
  generar_->setEnabled(false);
  grid_->setStudents(QList<Record>{});
}

void BackupScreen::salir() {
  // With no data to save, or the backup already made, the question is skipped.
  if (generar_->isEnabled() && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
