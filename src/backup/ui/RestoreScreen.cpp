#include "backup/ui/RestoreScreen.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Questions.h"
#include "backup/BackupReader.h"
#include "backup/TableRestore.h"
#include "exchange/ExportList.h"
#include "exchange/ui/StudentGrid.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace cal {
namespace {

QPushButton* inGroup(QLayout* layout, QWidget* parent, const char* group, const char* name, const QString& caption) {
  auto* box = new QWidget(parent);
  box->setObjectName(group);
  auto* boxLayout = new QVBoxLayout(box);
  auto* b = new QPushButton(caption, box);
  b->setObjectName(name);
  boxLayout->addWidget(b);
  layout->addWidget(box);
  return b;
}

}  // namespace

RestoreScreen::RestoreScreen(Database& db, QWidget* opener) : TaskScreen(opener), db_(db) {
  setWindowTitle("Restaura Información desde un Backup");
  auto* layout = new QVBoxLayout(this);
  grid_ = new StudentGrid(true, this);
  grid_->setColumnHidden(0, true);  // the list has no tick here
  layout->addWidget(grid_);
  auto* ubicar = inGroup(layout, this, "importacion", "ubicar", "Ubicar Resguardo");
  ubicar->setToolTip("Ubique los Archivos del Resguardo para su Restauración");
  restaurar_ = inGroup(layout, this, "Generacion", "restaurar", "Restaurar");
  restaurar_->setEnabled(false);
  auto* salir = new QPushButton("Salir", this);
  salir->setObjectName("salir");
  layout->addWidget(salir);
  resize(1100, 560);
  connect(ubicar, &QPushButton::clicked, this, &RestoreScreen::ubicar);
  connect(restaurar_, &QPushButton::clicked, this, &RestoreScreen::restaurar);
  connect(salir, &QPushButton::clicked, this, &RestoreScreen::salir);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == grid_->printedColumn()) closeScreen();
  });
}

RestoreScreen::~RestoreScreen() = default;

void RestoreScreen::afterOpen() {
  paths::ensureFolder(paths::backupFolder());
  messages().show("Ubique en la carpeta '" + QDir::toNativeSeparators(paths::backupFolder() + "/") +
                      "' la carpeta con la fecha del resguardo",
                  box::Information, "Importación de Datos");
}

void RestoreScreen::unload() {
  loaded_.reset();
  grid_->setStudents({});
  restaurar_->setEnabled(false);
}

void RestoreScreen::ubicar() {
  const QString folder = messages().chooseFolder("Selecciona la Carpeta", paths::backupFolder());
  if (folder.isEmpty()) return;
  // A folder refused or without students never leaves an earlier one ready.
  unload();
  try {
    loaded_ = std::make_unique<backup::BackupReader>(folder);
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Resguardo de Información");
    return;
  }
  grid_->setStudents(loaded_->rowsAs("ALUMNOS", exchange::studentListTable()));
  restaurar_->setEnabled(grid_->records()->rowCount() > 0);
}

void RestoreScreen::restaurar() {
  if (!loaded_ || !restaurar_->isEnabled() || questions::confirma() != questions::Yes) return;
  QString saved;
  try {
    // The hourglass until the tables are written, whatever the outcome.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    saved = backup::TableRestore(db_, *loaded_).run(paths::backupFolder(), datetext::now());
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
    return;
  }
  unload();
  messages().show("Se ha restaurado la información de los archivos : ALUMNOS ,ESTABLECIMIENTOS ,CARRERAS ,"
                  "ASIGNATURAS ,ANALITICOS e IMPRESIONES\nLas tablas anteriores quedaron guardadas en " +
                      QDir::toNativeSeparators(saved),
                  box::Information, "Resguardo de Información");
}

void RestoreScreen::salir() {
  if (restaurar_->isEnabled() && grid_->records()->rowCount() > 0 && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
