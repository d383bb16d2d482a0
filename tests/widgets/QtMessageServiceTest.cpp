#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <QAbstractButton>
#include <QFile>

#include "widgets/QtMessageService.h"
#include "platform/Paths.h"
#include "support/OpenWindows.h"
#include "support/TempInstall.h"

using namespace cal;
using cal::test::openWindow;

namespace {

// Shows a box through the service and measures it while it is open.
int shownWidth(const QString& text, int type, const QString& title) {
  int width = 0;
  QTimer::singleShot(0, [&] {
    if (auto* box = openWindow<QMessageBox>()) {
      width = box->width();
      box->done(0);
    }
  });
  QtMessageService().show(text, type, title);
  return width;
}

}  // namespace

TEST(QtMessageService, BoxesAreAtLeastAsWideAsTheirTitle) {
  struct Case {
    const char* text;
    int type;
    const char* title;
  };
  const Case cases[] = {
      {"Debe Ingresar Nombre del Establecimiento", box::Warning, "Se ha producido un Error"},
      {" Cancela la Operación ? ", box::YesNoNo, "Cancelación de la Operación"},
      {"Sí", box::Information, "Hay datos pendientes de Grabación en la Carrera"},
  };
  for (const Case& c : cases) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(shownWidth(c.text, c.type, c.title), QFontMetrics(bold).horizontalAdvance(c.title)) << c.title;
  }
}

// A folder dialog carries its text; the caption stays its title.
TEST(QtMessageService, FolderDialogShowsItsText) {
  QString title, text;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = openWindow<QFileDialog>()) {
      title = dialog->windowTitle();
      for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text() == "Archivos de Reguardo") text = l->text();
      dialog->reject();
    }
  });
  EXPECT_EQ(QtMessageService().chooseFolder("Selecciona la Carpeta", QDir::tempPath(), "Archivos de Reguardo"), "");
  EXPECT_EQ(title, "Selecciona la Carpeta");
  EXPECT_EQ(text, "Archivos de Reguardo");
}

namespace {

// Keys and clicks reach the dialog's window as the window system sends them:
// keys to its focus widget, a click at a point Qt hit-tests.
void key(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const Qt::Key code = k ? Qt::Key(k) : text.isEmpty() ? Qt::Key_unknown : Qt::Key(text.at(0).toUpper().unicode());
  QTest::sendKeyEvent(QTest::Click, w->window()->windowHandle(), code, text, mods);
}

void clickOn(QWidget* w) {
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(w->window(), w->rect().center()));
}

}  // namespace

// A file name typed in a save dialog that is the database (or a file SQLite
// keeps beside it) is refused and the dialog asked again: written over, every
// stored row would be lost.
TEST(QtMessageService, ASaveDialogRefusesTheDatabaseFiles) {
  for (const char* typed : {"validez.db", "validez.db-wal"}) {
    SCOPED_TRACE(typed);
    test::TempInstall m;
    m.setUp();
    const QByteArray before = [] {
      QFile f(paths::databaseFile());
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QStringList boxes;
    int dialogs = 0;
    QPointer<QFileDialog> last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = openWindow<QMessageBox>()) {
        if (boxes.isEmpty() || boxes.last() != box->text()) boxes.append(box->text());
        QAbstractButton* yes = box->button(QMessageBox::Yes);  // Qt's own "replace it?"
        QPointer<QAbstractButton> press = yes ? yes : box->buttons().first();
        // Outside this slot: a box waits in a loop of its own, where this timer would not run.
        QTimer::singleShot(0, [press] {
          if (press) clickOn(press);
        });
        return;
      }
      auto* dialog = openWindow<QFileDialog>();
      if (!dialog || dialog == last) return;
      last = dialog;
      QTimer::singleShot(0, [dialog, typed, &dialogs] {
        if (++dialogs > 1) return key(dialog, Qt::Key_Escape);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return key(dialog, Qt::Key_Escape);
        clickOn(name);
        key(name, Qt::Key_A, {}, Qt::ControlModifier);
        for (const QChar c : QString(typed)) key(name, 0, c);
        key(name, Qt::Key_Return);
      });
    });
    poll.start(50);
    const QString chosen =
        QtMessageService().saveFile("Nombre del Archivo de Alumnos:", QDir(m.install()).filePath("Alumnos"), "XLS");
    poll.stop();
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(dialogs, 2) << "asked again";
    EXPECT_TRUE(boxes.contains("El archivo " + QDir::toNativeSeparators(QDir(m.install()).filePath(typed)) +
                               " es la base de datos del programa: elija otro nombre."))
        << boxes.join(" / ").toStdString();
    QFile f(paths::databaseFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
  }
}
