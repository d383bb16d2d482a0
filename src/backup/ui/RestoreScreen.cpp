#include "backup/ui/RestoreScreen.h"

#include <QDateTime>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Questions.h"
#include "backup/BackupReader.h"
#include "backup/TableRestore.h"
#include "backup/WholeBackup.h"
#include "exchange/ExportList.h"
#include "widgets/BusyProgress.h"
#include "widgets/StudentGrid.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace cal {
namespace {

// The button belongs to the box and the box to `parent`, so Qt deletes them and the caller only
// keeps the pointer.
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

// A page of the list, read as it is scrolled: a folder that can no longer
// be read shows blank lines from there on (the restore itself reads the
// files again and says what is wrong with them).
QList<Record> pageOf(const std::function<QList<Record>()>& read) {
  try {
    return read();
  } catch (const Error&) {
    return {};
  }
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
  progreso_ = BusyProgress::hiddenBar(this);
  layout->addWidget(progreso_);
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

// Defined here because the header only declares BackupReader and WholeBackup, and unique_ptr needs
// the complete types to delete them.
RestoreScreen::~RestoreScreen() = default;

void RestoreScreen::afterOpen() {
  paths::ensureFolder(paths::backupFolder());
  messages().show("Ubique en la carpeta '" + QDir::toNativeSeparators(paths::backupFolder() + "/") +
                      "' la carpeta con la fecha del resguardo",
                  box::Information, "Importación de Datos");
}

void RestoreScreen::unload() {
  // The list first: it reads its pages from the folder loaded.
  grid_->setStudents({});
  loaded_.reset();
  whole_.reset();
  restaurar_->setEnabled(false);
}

void RestoreScreen::ubicar() {
  const QString folder = messages().chooseFolder("Selecciona la Carpeta", paths::backupFolder(), "Archivos de Reguardo");
  if (folder.isEmpty()) return;
  // A folder refused or without students never leaves an earlier one ready.
  unload();
  try {
    // Reading a large folder takes a moment: the hourglass meanwhile.
    BusyProgress busy(progreso_);
    if (backup::WholeBackup::holds(folder)) {
      // The list is read a page at a time as it is scrolled: a large
      // folder's headers are never held whole.
      auto whole = std::make_unique<backup::WholeBackup>(db_, folder);
      grid_->setStudents(whole->studentKeys(), [w = whole.get()](const QList<qint64>& keys) {
        return pageOf([&] { return w->students(exchange::studentListTable(), keys); });
      });
      whole_ = std::move(whole);
    } else {
      auto loaded = std::make_unique<backup::BackupReader>(folder);
      grid_->setStudents(loaded->places("ALUMNOS"), [r = loaded.get()](const QList<qint64>& places) {
        return pageOf([&] { return r->rowsAs("ALUMNOS", exchange::studentListTable(), places); });
      });
      loaded_ = std::move(loaded);
    }
  } catch (const Error& e) {
    grid_->setStudents({});
    messages().show(e.message(), box::Warning, "Resguardo de Información");
    return;
  }
  restaurar_->setEnabled(grid_->records()->rowCount() > 0);
}

void RestoreScreen::restaurar() {
  if ((!loaded_ && !whole_) || !restaurar_->isEnabled() || questions::confirma() != questions::Yes) return;
  QString saved;
  QString restored;
  try {
    // The hourglass and the bar until the tables are written, whatever the outcome.
    BusyProgress busy(progreso_);
    if (whole_) {
      whole_->progress = busy.progress();
      saved = whole_->restore(paths::backupFolder(), datetext::now());
      restored = "Se ha restaurado la información de todas las tablas del resguardo";
      const QStringList& lacking = whole_->lacking();
      if (lacking.size() == 1) restored += "\nEl resguardo no tenía la tabla " + lacking[0] + ", que quedó vacía";
      if (lacking.size() > 1)
        restored += "\nEl resguardo no tenía las tablas " + lacking.join(", ") + ", que quedaron vacías";
    } else {
      backup::TableRestore restore(db_, *loaded_);
      restore.progress = busy.progress();
      saved = restore.run(paths::backupFolder(), datetext::now());
      restored = "Se ha restaurado la información de los archivos : ALUMNOS ,ESTABLECIMIENTOS ,CARRERAS ,"
                 "ASIGNATURAS ,ANALITICOS e IMPRESIONES";
    }
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
    return;
  }
  unload();
  messages().show(restored + "\nLas tablas anteriores quedaron guardadas en " + QDir::toNativeSeparators(saved),
                  box::Information, "Resguardo de Información");
}

void RestoreScreen::salir() {
  // Asks only while a loaded folder is still waiting to be restored.
  if (restaurar_->isEnabled() && grid_->records()->rowCount() > 0 && questions::salida() != questions::Yes) return;
  closeScreen();
}

}  // namespace cal
