#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "app/ui/MainWindow.h"
#include "widgets/QtMessageService.h"
#include "widgets/TaskScreen.h"
#include "backup/ui/RestoreScreen.h"
#include "support/OpenWindows.h"
#include "support/TempInstall.h"
#include "support/WindowInput.h"

using namespace cal;
using namespace cal::test;

namespace {

// Every box or dialog shown while it lives: its title, the widget it belongs
// to and the window the window system keeps it above; each is closed at once.
class DialogWatch {
 public:
  struct Seen {
    QString title;
    QWidget* parent;
    QWindow* above;
  };
  DialogWatch() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !d->isVisible() || done_.contains(d)) continue;
        done_.append(d);
        seen.append({d->windowTitle(), d->parentWidget(), d->windowHandle() ? d->windowHandle()->transientParent() : nullptr});
        d->reject();
      }
    });
    timer_.start();
  }
  QList<Seen> seen;

 private:
  QTimer timer_;
  QList<QPointer<QDialog>> done_;
};

class WindowOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    setMessageService(&boxes);
  }
  void TearDown() override {
    setMessageService(&m.messages);
    for (TaskScreen* s : openWindows<TaskScreen>()) delete s;
    QApplication::processEvents();
  }
  TempInstall m;
  QtMessageService boxes;
};

}  // namespace

// The restore's opening notice, and the folder dialog asked right after it
// closed, belong to the restore screen and show above it, not above the
// main window that the screen covers.
TEST_F(WindowOwnerTest, ABoxAndTheDialogAfterItBelongToTheScreenThatAsks) {
  MainWindow w(m.db());
  w.show();
  DialogWatch watch;
  w.choose("Recuperar desde Backup");
  auto* restore = openWindow<RestoreScreen>();
  ASSERT_TRUE(restore);
  clickOn(restore->findChild<QWidget*>("ubicar"));
  ASSERT_EQ(watch.seen.size(), 2);
  EXPECT_EQ(watch.seen[0].title, "Importación de Datos");
  EXPECT_EQ(watch.seen[1].title, "Selecciona la Carpeta");
  for (const auto& s : watch.seen) {
    EXPECT_EQ(s.parent, restore) << s.title.toStdString();
    EXPECT_EQ(s.above, restore->windowHandle()) << s.title.toStdString();
  }
  // The screen itself is kept above the window that opened it.
  EXPECT_EQ(restore->windowHandle()->transientParent(), w.windowHandle());
}

// Two save dialogs one after the other, the first asked right after a box
// closed: each belongs to the screen, whichever window the system calls active.
TEST_F(WindowOwnerTest, SaveDialogsAfterABoxBelongToTheScreen) {
  MainWindow w(m.db());
  w.show();
  DialogWatch watch;
  w.choose("Recuperar desde Backup");
  auto* restore = openWindow<RestoreScreen>();
  ASSERT_TRUE(restore);
  watch.seen.clear();
  messages().show(" Confirma la Operación ? ", box::YesNo, "Confirmación");
  EXPECT_EQ(messages().saveFile("Nombre del Archivo de Alumnos:", "c:\\Alumnos", "XLS"), "");
  EXPECT_EQ(messages().saveFile("Nombre del Archivo de Analíticos:", "c:\\Analiticos", "XLS"), "");
  ASSERT_EQ(watch.seen.size(), 3);
  for (const auto& s : watch.seen) EXPECT_EQ(s.parent, restore) << s.title.toStdString();
}
