/*
 * Checks how the establishment editor's fields look and behave while locked and once editing
 * starts. Looks are judged from the widget palettes, through a contrast ratio between text and
 * ground; behaviour is judged by sending real clicks and keys and reading the fields afterwards.
 * The last test applies the same lock to a bare editable list, without the editor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <cmath>

#include "establishments/ui/EstablishmentEditor.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

// Relative luminance of an sRGB colour: each channel is made linear first, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour is always the numerator, so the order of the arguments doesn't matter. Equal
// colours give 1, and black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the user sees of a field: text against the field's ground.
double textContrast(QWidget* w) {
  const QPalette& p = w->palette();
  // A disabled widget is drawn from another colour group, so reading the active one for it would
  // measure colours that are not on screen.
  const QPalette::ColorGroup g = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
  return contrast(p.color(g, QPalette::Text), p.color(g, QPalette::Base));
}

class FieldLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"principal", 1},
                                  {"gestion", 1}, {"intbanda", 0}});
    e = new EstablishmentEditor(m.db(), nullptr);
    e->open();
  }
  // The editor is deleted while the database it was given still exists.
  void TearDown() override { delete e; }
  TempInstall m;
  EstablishmentEditor* e = nullptr;
};

}  // namespace

TEST_F(FieldLockTest, ARecordAtRestIsReadOnlyInFullContrastOnAGroundThatSaysSo) {
  // The application's own base colour stands for an editable field; a locked one must differ from
  // it.
  const QColor editableGround = QApplication::palette().color(QPalette::Active, QPalette::Base);
  // An entry field, a list, a check box, and the date the program stamps.
  for (const char* name : {"DESCRIPCIO1", "GESTION1", "INTBANDA1", "FECHBAJA1"}) {
    auto* w = e->findChild<QWidget*>(name);
    ASSERT_TRUE(w) << name;
    EXPECT_TRUE(fields::isLocked(w)) << name;
    EXPECT_TRUE(w->isEnabled()) << name << " is read-only, not disabled";
    EXPECT_GE(textContrast(w), 7.0) << name;
    EXPECT_NE(w->palette().color(QPalette::Active, QPalette::Base), editableGround) << name;
  }
  EXPECT_TRUE(edit(e, "DESCRIPCIO1")->isReadOnly());
  EXPECT_TRUE(edit(e, "FECHBAJA1")->isReadOnly());

  // Locked lists and boxes take no input.
  const int gestion = list(e, "GESTION1")->currentIndex();
  clickOn(list(e, "GESTION1"));
  EXPECT_FALSE(list(e, "GESTION1")->view()->isVisible());
  pressKey(Qt::Key_Down);
  clickOn(test::box(e, "INTBANDA1"));
  pressKey(Qt::Key_Space);
  EXPECT_EQ(list(e, "GESTION1")->currentIndex(), gestion);
  EXPECT_FALSE(test::box(e, "INTBANDA1")->isChecked());
}

TEST_F(FieldLockTest, EditingUnlocksTheFieldsButTheKeyAndTheStampedDate) {
  click(e, "modificar");
  for (const char* name : {"DESCRIPCIO1", "GESTION1", "INTBANDA1"}) {
    auto* w = e->findChild<QWidget*>(name);
    EXPECT_FALSE(fields::isLocked(w)) << name;
    // Unlocking must restore the ordinary ground, not merely another colour than the locked one.
    EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base),
              QApplication::palette().color(QPalette::Active, QPalette::Base))
        << name;
  }
  clickOn(test::box(e, "INTBANDA1"));
  EXPECT_TRUE(test::box(e, "INTBANDA1")->isChecked());
  // A click opens the list; closed again, it keeps the keyboard.
  clickOn(list(e, "GESTION1"));
  EXPECT_TRUE(list(e, "GESTION1")->view()->isVisible());
  // Escape closes only the popup. The Down that follows changes the index only if the list still
  // has the focus.
  pressKey(Qt::Key_Escape);
  pressKey(Qt::Key_Down);
  EXPECT_EQ(list(e, "GESTION1")->currentIndex(), 1);
  // These stay locked during editing and must remain as readable as the rest.
  for (const char* name : {"CUE1", "ANEXO1", "FECHBAJA1"}) {
    EXPECT_TRUE(fields::isLocked(edit(e, name))) << name;
    EXPECT_GE(textContrast(edit(e, name)), 7.0) << name;
  }
  m.messages.answer({6});
  click(e, "cancelar");
  // Cancelling, once the question is answered, puts the fields back under the lock.
  EXPECT_TRUE(fields::isLocked(edit(e, "DESCRIPCIO1")));
}

TEST(FieldLock, AnEditableListTakesNoTypingWhileLocked) {
  QComboBox list;
  list.setEditable(true);
  list.addItems({"UNO", "DOS"});
  list.show();
  // The lock has to cover the inner line edit too, since that is where an editable list receives
  // its typing.
  fields::setLocked(&list, true);
  clickOn(list.lineEdit());
  pressKey(Qt::Key_End);
  typeKeys("X");
  EXPECT_EQ(list.currentText(), "UNO");
  fields::setLocked(&list, false);
  QCoreApplication::processEvents();  // unlocked under the cursor, the text is selected
  // End drops the selection and moves to the end of the text. Without it the X would replace "UNO"
  // instead of following it.
  pressKey(Qt::Key_End);
  typeKeys("X");
  EXPECT_EQ(list.currentText(), "UNOX");
}
