/*
 * Drives the establishment editor by keyboard and checks where the focus lands. Tab serves as the
 * reference: Enter must reach the same widget from the same field, and must trigger the same work
 * on leaving it.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "establishments/ui/EstablishmentEditor.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

// Where the focus goes from `from` on `key`.
QString after(QWidget* from, int key) {
  from->setFocus();
  QApplication::processEvents();
  // A field that cannot take the focus yields a text that matches no widget name, so the
  // comparison fails with a readable reason.
  if (QApplication::focusWidget() != from) return "no focus on " + from->objectName();
  pressKey(key);
  QWidget* now = QApplication::focusWidget();
  return now ? now->objectName() : QString();
}

class EnterKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    editor = new EstablishmentEditor(m.db(), nullptr);
    editor->open();
    QApplication::setActiveWindow(editor);
    click(editor, "agregar");
  }
  // The editor uses the installation's database, so it is deleted here, before the member m is
  // destroyed.
  void TearDown() override { delete editor; }
  TempInstall m;
  EstablishmentEditor* editor = nullptr;
};

}  // namespace

TEST_F(EnterKeyTest, EnterMovesOnAsTabDoesInEveryKindOfField) {
  // An entry field, a list, a check box, and the field whose leaving sets "Hasta".
  for (const char* name : {"NORMATIVA1", "PROVINCIA1", "INTBANDA1", "DESDE1"}) {
    auto* field = editor->findChild<QWidget*>(name);
    ASSERT_TRUE(field) << name;
    const QString byTab = after(field, Qt::Key_Tab);
    // Without this check, three keys that all stayed on the field would compare equal and pass.
    EXPECT_NE(byTab, name);
    EXPECT_EQ(after(field, Qt::Key_Return), byTab) << name;
    EXPECT_EQ(after(field, Qt::Key_Enter), byTab) << name << " (keypad)";
  }
  // Leaving "Desde" computes the last number: 101 with 50 sheets gives 101 + 50 - 1 = 150. The
  // focus goes back to DESDE1 because the sheets were typed after it.
  type(editor, "DESDE1", "101");
  type(editor, "PLANILLAS1", "50");
  after(editor->findChild<QWidget*>("DESDE1"), Qt::Key_Return);
  EXPECT_EQ(edit(editor, "HASTA1")->text(), "150") << "Enter leaves the field as Tab does";
}

TEST_F(EnterKeyTest, AButtonWithTheFocusAnswersEnter) {
  m.messages.answer({7});
  after(button(editor, "cancelar"), Qt::Key_Return);
  EXPECT_EQ(m.messages.texts(), QStringList{" Confirma la Cancelación ? "});
  EXPECT_EQ(QApplication::focusWidget(), button(editor, "cancelar")) << "a button keeps the focus";
}
