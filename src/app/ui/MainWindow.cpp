#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "widgets/Screens.h"
#include "backup/DayFolder.h"
#include "establishments/Establishments.h"
#include "establishments/PrincipalEstablishment.h"
#include "establishments/ui/RequirePrincipalEstablishment.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "conversion/Upgrades.h"
#include "store/WorkingFolder.h"
#include "ui_MainWindow.h"

namespace cal {
namespace {

struct Entry {
  const char* text;
  // A leading '@' marks a screen that needs a working establishment; launch() strips it, so
  // "@carreras" opens "carreras".
  const char* screen;
};

struct Popup {
  // Must be the object name of a push button in the form: the constructor finds the button by it
  // to connect the click, and showPopup() finds it again to place the menu.
  const char* button;
  const char* name;
  QList<Entry> entries;
};

// Entry texts must differ across all popups, because they are the keys of entryScreens_ and a
// repeated text would replace the earlier screen.
const QList<Popup>& popupTable() {
  static const QList<Popup> t = {
      {"establecimiento", "menuestab",
       {{"Establecimientos", "estableci"}, {"Cambiar Establecimiento de Trabajo", "cambia_estab"}}},
      {"gestion", "menugesti", {{"Analíticos", "@analiticos"}, {"Carreras", "@carreras"}}},
      {"listados", "menulist", {{"Analíticos Pendientes", "pendientes"}, {"Analíticos Impresos", "impresos"}}},
      {"configuracion", "menuconf",
       {{"Establecimientos para la Grilla", "grillaestab"},
        {"Tipos de Condición", "condicion"},
        {"Tipos de Documento", "documento"},
        {"Tipos de Calificación", "califica"}}},
      {"procesos", "menuproce",
       {{"Exportar a Organismo Superior", "exporsuper"},
        {"Exportar a Planilla Excel", "exporexcel"},
        {"Exportar para Impresión", "exporimprimir"},
        {"Importación de Información", "imporimprimir"},
        {"Backup (Copia de Seguridad)", "backup"},
        {"Recuperar desde Backup", "resguardo"}}},
  };
  return t;
}

}  // namespace

MainWindow::MainWindow(Database& db) : QWidget(nullptr), db_(db), ui_(new Ui::MainWindow) {
  ui_->setupUi(this);
  // CustomizeWindowHint drops the default title-bar buttons, so only maximise is asked for, with
  // neither close nor minimise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
  ui_->logo->setPixmap(QPixmap(paths::resource("logo_fennorak.png")));
  ui_->menu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  group_ = new QButtonGroup(this);
  // Checking one button unchecks the others, so regainFocus() finds at most one. "salir" is in the
  // group but not in that method's list, so no popup reopens while it is the checked one.
  group_->setExclusive(true);
  for (QPushButton* b : {ui_->salir, ui_->establecimiento, ui_->gestion, ui_->listados, ui_->configuracion,
                         ui_->procesos})
    group_->addButton(b);
  connect(ui_->salir, &QPushButton::clicked, this, &MainWindow::endProgram);
  for (const Popup& p : popupTable()) {
    auto* menu = new QMenu(this);
    menu->setObjectName(p.name);
    for (const Entry& e : p.entries) {
      QAction* a = menu->addAction(QString::fromUtf8(e.text));
      const QString screen = QString::fromUtf8(e.screen);
      entryScreens_.insert(a->text(), screen);
      connect(a, &QAction::triggered, this, [this, screen] { launch(screen); });
    }
    // A popup closing hands the focus back to this window; that is not the
    // user coming back, so it must not reopen the popup.
    connect(menu, &QMenu::aboutToHide, this, [this] { popupClosed_.start(); });
    popups_.insert(p.button, menu);
    QPushButton* b = findChild<QPushButton*>(p.button);
    connect(b, &QPushButton::clicked, this, [this, name = QString(p.button)] { showPopup(name); });
  }
}

// Defined here, where Ui::MainWindow is a complete type; unique_ptr could not destroy the type the
// header only declares.
MainWindow::~MainWindow() = default;

void MainWindow::start() {
  if (const auto rebuilt = applyUpgradeSteps(db_)) messages().show(*rebuilt);
  ui_->menu->setEnabled(false);
  cleanWorkingFolder(db_);
  // A backup cut short between its renames leaves the day's earlier folder aside.
  backup::settleDayFolders(paths::backupFolder());
  namePrincipalEstablishment();
  openFirstScreen();
}

void MainWindow::openFirstScreen() {
  // The buttons stay disabled behind the first notice; the first screen
  // disables the whole window, and they are usable once it closes.
  if (Establishments(db_).none()) {
    messages().show("Debe Ingresar un Establecimiento para poder iniciar la Carga de información", box::Information,
                    "Selección de Establecimiento Principal");
    screens::open("estableci", db_, this);
  } else {
    screens::open("cambia_estab", db_, this);
  }
  ui_->menu->setEnabled(true);
}

// Null for a name without a popup, such as "salir".
QMenu* MainWindow::popup(const QString& button) const { return popups_.value(button); }

// setChecked() emits no clicked signal, so this marks the button without opening its popup.
void MainWindow::press(const QString& button) {
  if (auto* b = findChild<QPushButton*>(button)) b->setChecked(true);
}

void MainWindow::showPopup(const QString& button) {
  QMenu* menu = popups_.value(button);
  QPushButton* b = findChild<QPushButton*>(button);
  if (!menu || !b) return;
  Q_EMIT popupShown(button);
  // The point is the button's lower left corner: for a button 30 pixels high, the menu starts 30
  // pixels below its top. popup() returns at once, without waiting for a choice.
  menu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void MainWindow::regainFocus() {
  for (const char* name : {"establecimiento", "gestion", "listados", "configuracion", "procesos"}) {
    auto* b = findChild<QPushButton*>(name);
    if (b && b->isChecked()) {
      showPopup(name);
      return;
    }
  }
}

// An entry text that is not in the map gives an empty name and opens nothing.
void MainWindow::choose(const QString& entry) {
  const QString screen = entryScreens_.value(entry);
  if (!screen.isEmpty()) launch(screen);
}

void MainWindow::launch(const QString& screen) {
  if (screen.startsWith('@')) {
    // The launchers of "Gestión" refuse without a principal establishment.
    if (!requirePrincipalEstablishment(db_, false)) return;
    screens::open(screen.mid(1), db_, this);
    return;
  }
  screens::open(screen, db_, this);
}

void MainWindow::namePrincipalEstablishment() {
  if (windowTitle() != "Caldrimo") return;
  if (const auto row = principal::find(db_)) setWindowTitle(principal::caption(*row));
}

void MainWindow::endProgram() {
  // Set before close(), which runs closeEvent() at once and would otherwise be refused.
  ending_ = true;
  close();
  QApplication::quit();
}

void MainWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // A desktop that ignores the missing minimise button must not hide the
  // whole program behind its taskbar.
  if (e->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, [this] { showMaximized(); });
  // Enabled again: a task screen closed, and may have made the first establishment.
  if (e->type() == QEvent::EnabledChange && isEnabled()) namePrincipalEstablishment();
  // With no button of its own to go back to (at start, once the first screen
  // closes), the focus goes to the first button that opens a popup, never to
  // "Salir", where a stray Enter would end the program.
  if ((e->type() == QEvent::EnabledChange || e->type() == QEvent::ActivationChange) && isEnabled() &&
      (!focusWidget() || !focusWidget()->isEnabled()))
    ui_->establecimiento->setFocus(Qt::OtherFocusReason);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isEnabled() &&
      !(popupClosed_.isValid() && popupClosed_.elapsed() < 500))
    regainFocus();
}

// A desktop can ask the window to close even without a close button, for example by a key
// combination; such requests are ignored.
void MainWindow::closeEvent(QCloseEvent* e) {
  if (ending_)
    e->accept();
  else
    e->ignore();
}

}  // namespace cal
