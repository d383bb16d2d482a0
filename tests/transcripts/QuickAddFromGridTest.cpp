/*
 * Checks with mouse clicks and key presses that an entry added on the quick-add screen reaches the
 * grid cell that asked for it. The test takes up a stored transcript with "modificar", picks OTRO
 * in a condition cell, saves a new entry and reads that cell again.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "catalogues/ui/CatalogueQuickAdd.h"
#include "support/WindowInput.h"
#include "transcripts/EditorFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

class QuickAddFromGridTest : public EditorFixture {};

}  // namespace

// "OTRO" chosen in a grid's list opens the quick-add screen; the entry saved
// there is what the asking cell shows at once, before the cell is left.
TEST_F(QuickAddFromGridTest, TheNewEntryShowsInTheAskingCellAtOnce) {
  header(1, "100", 1, {{"apellido", "ROMERO"}});
  line(1, "100", 1, 1, 1, 8, "MATEMATICA");
  TranscriptEditor* e = open();
  giveFocusTo(e);
  clickOn(e->findChild<QWidget*>("modificar"));
  QTableView* g = grid(e, 1);
  ASSERT_GT(g->model()->rowCount(), 0);
  const QModelIndex cell = g->model()->index(0, kCondition);
  clickAt(g->viewport(), g->visualRect(cell).center());
  // A single click must both create the cell's list and drop it down; its entries can be clicked
  // only while they are visible.
  auto* list = qobject_cast<QComboBox*>(g->indexWidget(cell));
  ASSERT_TRUE(list && list->view()->isVisible());
  const int otro = list->findText("OTRO");
  ASSERT_GE(otro, 0);
  QAbstractItemView* entries = list->view();
  clickAt(entries->viewport(), entries->visualRect(entries->model()->index(otro, 0)).center());

  auto* quickAdd = openWindow<CatalogueQuickAdd>();
  ASSERT_TRUE(quickAdd);
  giveFocusTo(quickAdd);
  QWidget* descrip = quickAdd->findChild<QWidget*>("DESCRIP1");
  clickOn(descrip);
  QTest::keyClicks(descrip, "NUEVA");
  clickOn(quickAdd->findChild<QWidget*>("guardar"));
  EXPECT_FALSE(openWindow<CatalogueQuickAdd>());

  // The list is looked up again because the earlier one may be gone after the quick-add. If no
  // list is open, the cell's own text counts.
  list = qobject_cast<QComboBox*>(g->indexWidget(cell));
  const QString shown = list ? list->currentText() : cell.data().toString();
  EXPECT_EQ(shown, "NUEVA");
}
