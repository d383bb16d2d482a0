#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <functional>

#include "widgets/grid/RecordGrid.h"
#include "support/GridDriver.h"

using namespace cal;
using namespace cal::test;

namespace {

const schema::Table& listTable() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "wlista";
    def.fields = {{"texto", schema::Type::C, 20, 0}, {"tipo", schema::Type::N, 4, 0}};
    return def;
  }();
  return t;
}

const GridColumn::Entries kTypes = {{1, "----"}, {2, "OTRO"}, {3, "LIBRE"}};
enum Column { Text, Type };

// A grid with a text column and a list column over two lines, shown and
// active, as a year page is.
class GridListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QList<Record> rows;
    for (qint64 code : {1, 3}) {
      Record r(listTable());
      r.set("tipo", code);
      rows.append(r);
    }
    grid.records()->setRows(rows);
    grid.resize(500, 200);
    grid.show();
    giveFocusTo(&grid);
  }
  QModelIndex at(int row, int column) const { return grid.records()->index(row, column); }
  QComboBox* list(int row) const { return qobject_cast<QComboBox*>(grid.indexWidget(at(row, Type))); }
  bool listShown(int row) const { return list(row) && list(row)->view()->isVisible(); }

  RecordGrid grid{{GridColumn::text("Texto", "texto"), GridColumn::codes("Tipo", "tipo").withEntries(kTypes).withOther()}};
};

}  // namespace

// A mouse user opens a list cell with one click and reaches any entry, "OTRO"
// too; the keyboard opens it with F4 or Alt+Down, as on a list field.
TEST_F(GridListTest, AListCellOpensOnAClickF4OrAltDown) {
  struct Case {
    const char* way;
    std::function<void()> open;
  };
  const QList<Case> cases = {
      {"Alt+Down", [] { pressKey(Qt::Key_Down, Qt::AltModifier); }},
      {"click", [this] { clickAt(grid.viewport(), grid.visualRect(at(1, Type)).center()); }},
      {"F4", [] { pressKey(Qt::Key_F4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Each way on a grid of its own.
    SetUp();
    // The keyboard user walks to the list cell first.
    pick(&grid, 1, Text);
    pressKey(Qt::Key_Right);
    ASSERT_EQ(grid.currentIndex(), at(1, Type));
    c.open();
    ASSERT_TRUE(listShown(1));
    QAbstractItemView* entries = list(1)->view();
    const QModelIndex otro = entries->model()->index(1, 0);
    clickAt(entries->viewport(), entries->visualRect(otro).center());
    EXPECT_EQ(grid.records()->row(1).integer("tipo"), 2);
    pressKey(Qt::Key_Escape);
    QApplication::processEvents();
  }
}

// An open list whose entries grow and whose cell is given a new code (what a
// quick-add screen hands back) shows that code at once, and leaving the cell
// keeps it.
TEST_F(GridListTest, AnOpenListFollowsNewEntriesAndItsCellsNewCode) {
  clickAt(grid.viewport(), grid.visualRect(at(0, Type)).center());
  ASSERT_TRUE(list(0));
  GridColumn::Entries grown = kTypes;
  grown.append({4, "NUEVA"});
  grid.records()->setEntries(Type, grown);
  Record row = grid.records()->row(0);
  row.set("tipo", 4);
  grid.records()->setRow(0, row);
  ASSERT_TRUE(list(0));
  EXPECT_EQ(list(0)->currentText(), "NUEVA");
  pressKey(Qt::Key_Escape);  // closes the list
  pressKey(Qt::Key_Tab);     // leaves the cell
  QApplication::processEvents();
  EXPECT_EQ(grid.records()->row(0).integer("tipo"), 4);
}
