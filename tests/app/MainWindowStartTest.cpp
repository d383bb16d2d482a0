#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "app/ui/MainWindow.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "support/OpenWindows.h"
#include "support/TempInstall.h"
#include "support/WindowInput.h"

using namespace cal;
using namespace cal::test;

namespace {

const char* kButtons[] = {"salir", "establecimiento", "gestion", "listados", "configuracion", "procesos"};

// Answers every message, noting whether any of the six buttons could be
// pressed while it was shown.
class ButtonsAtEachMessage : public ScriptedMessages {
 public:
  explicit ButtonsAtEachMessage(QWidget* main) : main_(main) {}
  int show(const QString& text, int type, const QString& title) override {
    for (const char* b : kButtons)
      if (main_->findChild<QPushButton*>(b)->isEnabled()) usable.append(b);
    return ScriptedMessages::show(text, type, title);
  }
  QStringList usable;

 private:
  QWidget* main_;
};

}  // namespace

// A fresh start tells that an establishment is wanted with every button of the
// main window already disabled.
TEST(MainWindowStart, TheButtonsAreDisabledBehindTheFirstNotice) {
  TempInstall m;
  m.setUp();
  MainWindow w(m.db());
  ButtonsAtEachMessage watch(&w);
  w.show();
  w.start();
  EXPECT_EQ(watch.texts(), QStringList{"Debe Ingresar un Establecimiento para poder iniciar la Carga de información"});
  EXPECT_EQ(watch.usable, QStringList());
  auto* editor = openWindow<EstablishmentEditor>();
  ASSERT_TRUE(editor);
  clickOn(editor->findChild<QWidget*>("salir"));
  for (const char* b : kButtons) EXPECT_TRUE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
}

// Once the principal establishment is confirmed the focus is on the first
// button that opens a popup: a stray Enter opens its popup and never ends the
// program through "Salir".
TEST(MainWindowStart, AfterTheSelectorTheFocusIsOnTheFirstButtonNotOnSalir) {
  TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"provincia", 14},
                                {"principal", 1}});
  MainWindow w(m.db());
  QStringList popups;
  QObject::connect(&w, &MainWindow::popupShown, [&popups](const QString& b) { popups.append(b); });
  w.show();
  giveFocusTo(&w);
  w.start();
  auto* selector = openWindow<PrincipalEstablishmentSelector>();
  ASSERT_TRUE(selector);
  giveFocusTo(selector);
  clickOn(selector->findChild<QWidget*>("aceptar"));
  EXPECT_FALSE(openWindow<PrincipalEstablishmentSelector>());
  giveFocusTo(&w);
  EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton*>("establecimiento")) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
  pressKey(Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(popups, QStringList{"establecimiento"});
  for (QMenu* menu : w.findChildren<QMenu*>()) menu->close();
}
