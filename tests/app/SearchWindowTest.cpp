#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <memory>

#include "widgets/SearchScreen.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "support/OpenWindows.h"
#include "support/TempInstall.h"
#include "support/WindowInput.h"

using namespace cal;
using namespace cal::test;

namespace {

class SearchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "UNO"}, {"provincia", 14},
                                  {"principal", 1}});
    m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "00"}, {"descripcio", "DOS"}, {"provincia", 14}});
    opener.show();
  }
  void TearDown() override { QApplication::processEvents(); }

  TempInstall m;
  QWidget opener;
};

QString cue(QWidget* screen) { return screen->findChild<QLineEdit*>("CUE1")->text(); }

}  // namespace

// The selector's search, its second row highlighted: the focus going to the
// window manager (as while the title bar is held to move the window, or to
// another program), moving and sizing it leave it open and choose nothing;
// the focus coming to the selector is leaving it, and hands the row back.
TEST_F(SearchWindowTest, MovingASearchIsNotLeavingIt) {
  std::unique_ptr<PrincipalEstablishmentSelector> selector(new PrincipalEstablishmentSelector(m.db(), &opener));
  selector->setAttribute(Qt::WA_DeleteOnClose, false);
  selector->open();
  giveFocusTo(selector.get());
  clickOn(selector->findChild<QWidget*>("Busqueda"));
  SearchScreen* search = selector->search();
  ASSERT_TRUE(search);
  giveFocusTo(search);
  QTableView* grid = search->grid();
  clickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
  ASSERT_TRUE(search->currentRow());
  ASSERT_EQ(search->currentRow()->text("cue"), "7654321");

  ForeignWindow windowManager;
  windowManager.takeFocus();
  QWindow* handle = search->windowHandle();
  handle->setPosition(handle->position() + QPoint(40, 30));
  handle->resize(handle->size() + QSize(20, 10));
  QApplication::processEvents();
  giveFocusTo(search);
  ASSERT_EQ(selector->search(), search);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(cue(selector.get()), "1234567");

  giveFocusTo(selector.get());
  EXPECT_FALSE(selector->search());
  EXPECT_EQ(cue(selector.get()), "7654321");
}

// The user, back from another program, clicks the selector's "Buscar" at
// once: the window system hands the selector the focus only after the click
// has opened the search. That is not leaving the search, which stays open
// with nothing chosen until the user does leave it.
TEST_F(SearchWindowTest, TheCallersLateFocusIsNotLeavingTheSearch) {
  std::unique_ptr<PrincipalEstablishmentSelector> selector(new PrincipalEstablishmentSelector(m.db(), &opener));
  selector->setAttribute(Qt::WA_DeleteOnClose, false);
  selector->open();
  giveFocusTo(selector.get());
  ForeignWindow otherProgram;
  otherProgram.takeFocus();
  QWidget* buscar = selector->findChild<QWidget*>("Busqueda");
  selector->windowHandle()->requestActivate();
  QTest::mouseClick(selector->windowHandle(), Qt::LeftButton, {}, buscar->mapTo(selector.get(), buscar->rect().center()));
  SearchScreen* search = selector->search();
  ASSERT_TRUE(search);
  QTest::qWait(50);
  ASSERT_EQ(selector->search(), search);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(cue(selector.get()), "1234567");
  QTableView* grid = search->grid();
  clickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
  giveFocusTo(selector.get());
  EXPECT_FALSE(selector->search());
  EXPECT_EQ(cue(selector.get()), "7654321");
}

// Every search is a dialog of the screen that opened it, so the window
// system keeps it above that screen, and has no minimise button; task
// screens likewise over their opener's window.
TEST_F(SearchWindowTest, SearchesAndScreensAreKeptAboveTheirOpenerWithoutMinimising) {
  std::unique_ptr<EstablishmentEditor> editor(new EstablishmentEditor(m.db(), &opener));
  editor->setAttribute(Qt::WA_DeleteOnClose, false);
  editor->open();
  giveFocusTo(editor.get());
  EXPECT_EQ(editor->windowType(), Qt::Dialog);
  EXPECT_EQ(editor->windowHandle()->transientParent(), opener.windowHandle());
  EXPECT_FALSE(editor->windowFlags() & Qt::WindowMinimizeButtonHint);
  clickOn(editor->findChild<QWidget*>("buscar"));
  SearchScreen* search = editor->search();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->windowType(), Qt::Dialog);
  EXPECT_EQ(search->windowHandle()->transientParent(), editor->windowHandle());
  EXPECT_FALSE(search->windowFlags() & Qt::WindowMinimizeButtonHint);
  clickOn(search->findChild<QWidget*>("cancelar"));
  EXPECT_FALSE(editor->search());
}

// A desktop that minimises a task screen anyway (its own title-bar button)
// gets it back at once, above the disabled opener.
TEST_F(SearchWindowTest, AMinimisedScreenComesBack) {
  std::unique_ptr<EstablishmentEditor> editor(new EstablishmentEditor(m.db(), &opener));
  editor->setAttribute(Qt::WA_DeleteOnClose, false);
  editor->open();
  editor->windowHandle()->setWindowStates(Qt::WindowMinimized);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(editor->isMinimized());
  EXPECT_TRUE(editor->isVisible());
}
