/*
 * Exercises the record grid, its model, the seven year pages and the row filter on a made-up line
 * table. Most tests share one fixture whose two-line grid logs three signals: a cell edited, a
 * cell left, and an "other" entry chosen. Tests act either through the model or through keys and
 * clicks, then compare the stored record, the text shown and those logs. The logs keep growing
 * within a test, so a test clears them before the step it wants to measure.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTabWidget>

#include "widgets/grid/RecordGrid.h"
#include "widgets/grid/RecordFilter.h"
#include "widgets/grid/YearPages.h"
#include "support/ScreenDriver.h"

using namespace cal;
using namespace cal::test;

namespace {

// The table is built on the first call and shared from then on, so each record made here refers to
// the same definition.
const schema::Table& lineTable() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "wlinea";
    def.fields = {{"texto", schema::Type::C, 20, 0},  {"nota", schema::Type::N, 5, 2},
                  {"mes", schema::Type::N, 2, 0},     {"tipo", schema::Type::N, 4, 0},
                  {"baja", schema::Type::N, 1, 0},    {"alta", schema::Type::T, 8, 0}};
    return def;
  }();
  return t;
}

// Only the text is set. The tests rely on the untouched code field reading as 0, which is the
// "previous code" of a fresh line.
Record line(const QString& text = {}) {
  Record r(lineTable());
  r.set("texto", text);
  return r;
}

// The texts probe how an "other" entry is recognised: code 2 has spaces around the word, code 3
// starts with it, and code 4 merely contains it and must not count.
const GridColumn::Entries kTypes = {{1, "----"}, {2, "  OTRO  "}, {3, "OTROS ESTABLECIMIENTOS"}, {4, "NOTRO"}};

// The values are column positions, so they must follow the order of lineColumns().
enum Column { Text, Grade, Month, Type, Plain, Box, Stamp };

// Type and Plain both show the field tipo, so a code set through one is the previous code for the
// other. Only Type is declared with withOther(). Stamp is locked and is also no tab stop, which
// makes Box the last stop of a row.
QList<GridColumn> lineColumns() {
  return {GridColumn::text("Texto", "texto").atMost(8).inCapitals(),
          GridColumn::number("", "nota").withDigits(2, 2).within(0, 10),
          GridColumn::number("Mes", "mes").withDigits(2).within(1, 12),
          GridColumn::codes("Tipo", "tipo").withEntries(kTypes).withOther(),
          GridColumn::codes("Sin Otro", "tipo").withEntries(kTypes),
          GridColumn::check("Baja", "baja"),
          GridColumn::text("Alta", "alta").locked().skipped()};
}

// A grid of the columns above over two lines, shown offscreen, recording
// what it reports.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows are in place before the logs are connected, so each test starts with empty logs.
    grid.records()->setRows({line("UNO"), line("DOS")});
    grid.resize(700, 200);
    grid.show();
    QObject::connect(grid.records(), &RecordTableModel::edited, [this](int r, int c) { edits.append({r, c}); });
    QObject::connect(&grid, &RecordGrid::cellLeft, [this](int r, int c) { left.append({r, c}); });
    QObject::connect(grid.records(), &RecordTableModel::otherChosen,
                     [this](int r, int c, qint64 before) { others.append({r, c, before}); });
  }
  RecordTableModel* model() { return grid.records(); }

  // The defaulted comparison lets whole lists of reports be checked at once, previous code
  // included.
  struct Other {
    int row, column;
    qint64 before;
    bool operator==(const Other&) const = default;
  };

  RecordGrid grid{lineColumns()};
  QList<QPair<int, int>> edits, left;
  QList<Other> others;
};

TEST_F(GridTest, EachColumnKindStoresWhatItTakesAndShowsIt) {
  struct Case {
    int column;
    QVariant typed;
    int role;
    const char* field;
    QVariant stored;
    QString shown;
  };
  const QList<Case> cases = {
      {Text, "HISTORIA", Qt::EditRole, "texto", "HISTORIA", "HISTORIA"},
      {Grade, "7", Qt::EditRole, "nota", 7.0, "7.00"},
      {Grade, "9.5", Qt::EditRole, "nota", 9.5, "9.50"},
      {Grade, "10.5", Qt::EditRole, "nota", 0.0, "0.00"},  // outside the range: kept as 0, not refused
      {Month, "12", Qt::EditRole, "mes", 12, "12"},
      {Month, "13", Qt::EditRole, "mes", 0, "0"},
      {Type, 4, Qt::EditRole, "tipo", 4, "NOTRO"},
      {Type, 9, Qt::EditRole, "tipo", 9, ""},  // no entry carries it: empty cell, code kept
      {Box, Qt::Checked, Qt::CheckStateRole, "baja", 1, ""},
      {Box, Qt::Unchecked, Qt::CheckStateRole, "baja", 0, ""},
  };
  for (const Case& c : cases) {
    edits.clear();
    // An out-of-range number is still accepted as an edit: 10.5 in a column limited to 0 to 10
    // returns true and stores 0.
    EXPECT_TRUE(model()->setData(at(&grid, 1, c.column), c.typed, c.role)) << c.field;
    EXPECT_EQ(model()->row(1).value(c.field), c.stored) << c.field << " " << c.typed.toString().toStdString();
    EXPECT_EQ(cell(&grid, 1, c.column), c.shown) << c.field;
    // Exactly one report per write, also when the value was replaced by 0.
    EXPECT_EQ(edits, (QList<QPair<int, int>>{{1, c.column}}));
  }
  // All the writes went to row 1, so row 0 must still hold its first text.
  EXPECT_EQ(model()->row(0).text("texto"), "UNO");
  EXPECT_TRUE(ticked(&grid, 0, Box) == false);
  tick(&grid, 0, Box, true);
  EXPECT_TRUE(ticked(&grid, 0, Box));
}

TEST_F(GridTest, ReadOnlyAndDisabledColumnsTakeNothing) {
  Record r = line("UNO");
  r.set("alta", QDateTime(QDate(2020, 3, 1), QTime(10, 0)));
  model()->setRow(0, r);
  // The column is locked, so the write is refused although the cell holds a date and shows it.
  EXPECT_FALSE(model()->setData(at(&grid, 0, Stamp), "otra cosa"));
  EXPECT_FALSE(model()->flags(at(&grid, 0, Stamp)) & Qt::ItemIsEditable);
  EXPECT_EQ(cell(&grid, 0, Stamp), "01/03/2020 10:00:00 AM");
  EXPECT_FALSE(model()->setData(at(&grid, 0, Text), "X", Qt::CheckStateRole));  // a text holds no box

  model()->setColumnEnabled(Grade, false);
  for (int row : {0, 1}) {
    // Disabling a column applies to all its rows and also takes away the enabled flag, unlike the
    // read-only state tested below.
    EXPECT_FALSE(model()->setData(at(&grid, row, Grade), "5"));
    EXPECT_FALSE(model()->flags(at(&grid, row, Grade)) & Qt::ItemIsEnabled);
  }
  model()->setColumnEnabled(Grade, true);

  // At rest the whole grid takes nothing, yet stays enabled and readable.
  grid.setReadOnly(true);
  EXPECT_TRUE(grid.isEnabled());
  for (int c : {Text, Grade, Month, Type, Box}) {
    EXPECT_FALSE(model()->flags(at(&grid, 0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) << c;
    EXPECT_TRUE(model()->flags(at(&grid, 0, c)) & Qt::ItemIsEnabled) << c;
  }
  EXPECT_FALSE(model()->setData(at(&grid, 0, Box), Qt::Checked, Qt::CheckStateRole));
  grid.setReadOnly(false);
  EXPECT_TRUE(model()->setData(at(&grid, 0, Grade), "5"));
  // The grade just written is the only edit logged. The refused writes and the setRow at the start
  // left no report.
  EXPECT_TRUE(edits.size() == 1);
  // What the program writes is only drawn, never reported as the user's.
  model()->setRow(1, line("TRES"));
  model()->appendRow(line("CUATRO"));
  EXPECT_EQ(columnTexts(&grid, Text), (QStringList{"UNO", "TRES", "CUATRO"}));
  EXPECT_EQ(edits.size(), 1);
}

TEST_F(GridTest, ChoosingAnOtroEntryIsReportedWithThePreviousCode) {
  struct Case {
    int column;
    qint64 code;
    bool reported;
  };
  const QList<Case> cases = {
      {Type, 1, false}, {Type, 2, true},   {Type, 3, true},   {Type, 4, false},  // "NOTRO" only holds it
      {Plain, 2, false}, {Plain, 3, false},                                      // a list that hands nothing over
  };
  // A fresh line has code 0, so that is the previous code for the first case.
  qint64 before = 0;
  // The cases run on one cell and build on each other: choosing 2 after 1 reports 1 as the
  // previous code, and choosing 3 next reports 2.
  for (const Case& c : cases) {
    others.clear();
    model()->setData(at(&grid, 0, c.column), c.code);
    EXPECT_EQ(model()->row(0).integer("tipo"), c.code);
    if (c.reported)
      EXPECT_EQ(others, (QList<Other>{{0, c.column, before}})) << c.code;
    else
      EXPECT_TRUE(others.isEmpty()) << c.code;
    before = c.code;
  }
  Record r = line();
  r.set("tipo", 2);
  // Setting the row from the program brings in an "other" code, but this is not a choice by the
  // user and must not be reported.
  model()->setRow(1, r);
  EXPECT_TRUE(others.isEmpty());
  // Replacing the entries changes what the cell shows while its code stays 2.
  model()->setEntries(Type, {{2, "OTRA COSA"}});
  EXPECT_EQ(cell(&grid, 1, Type), "OTRA COSA");
}

TEST_F(GridTest, EditorsCarryTheColumnsLimits) {
  pick(&grid, 0, Text);
  pressKey(Qt::Key_F2);
  QLineEdit* e = openEditor(&grid);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text(), "UNO");
  // Typing replaces the "UNO" the editor opened with. The text is put in capitals and stops at 8
  // characters, so "historia antigua" ends as "HISTORIA".
  typeKeys("historia antigua");
  EXPECT_EQ(e->text(), "HISTORIA");
  press(e, Qt::Key_Escape);

  struct Case {
    int column;
    const char* text;
    bool taken;
  };
  const QList<Case> cases = {
      {Grade, "7", true},     {Grade, "10.50", true}, {Grade, "7,5", true}, {Grade, "100", false},
      {Grade, "7.123", false}, {Grade, "x", false},    {Month, "12", true},  {Month, "123", false},
      {Month, "1.5", false},
  };
  for (const Case& c : cases) {
    pick(&grid, 1, c.column);
    pressKey(Qt::Key_F2);
    QLineEdit* n = openEditor(&grid);
    ASSERT_TRUE(n);
    // The validator takes its text by reference and may change it, so it gets a copy.
    QString text = c.text;
    int pos = 0;
    // Anything short of Invalid counts as taken, since an unfinished number must stay typable.
    // "100" has three whole digits where two fit, "7.123" has three decimals, and "1.5" has a
    // decimal in a column without any.
    EXPECT_EQ(n->validator()->validate(text, pos) != QValidator::Invalid, c.taken) << c.text;
    press(n, Qt::Key_Escape);
  }

  // A list takes the choice at once, before the cell is left; a click opens it.
  pick(&grid, 1, Type);
  auto* box = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->count(), kTypes.size());
  EXPECT_FALSE(box->isEditable());
  edits.clear();
  // Item 2 is the third entry, code 3.
  EXPECT_TRUE(chooseIn(box, box->itemText(2)));
  EXPECT_EQ(model()->row(1).integer("tipo"), 3);
  EXPECT_EQ(edits, (QList<QPair<int, int>>{{1, Type}}));
  // This row's code was never set, hence the previous code 0. The log was not cleared, so this
  // also shows that nothing earlier in the test reported a choice.
  EXPECT_EQ(others, (QList<Other>{{1, Type, 0}}));
}

TEST_F(GridTest, EnterMovesOnAsTabDoesAndEachLeavingIsReportedOnce) {
  // At rest: along the row, past the column that is no tab stop, then down.
  // A click on a list cell opens its list: the user walks to it instead.
  pick(&grid, 0, Month);
  press(&grid, Qt::Key_Right);
  ASSERT_EQ(grid.currentIndex(), at(&grid, 0, Type));
  // Walking to the cell has already logged departures, which are not what is measured here.
  left.clear();
  press(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 0, Plain));
  press(&grid, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 0, Box));
  press(&grid, Qt::Key_Return);
  // From Box the next stop is on the following row, because Stamp is skipped.
  EXPECT_EQ(grid.currentIndex(), at(&grid, 1, Text));
  EXPECT_EQ(left, (QList<QPair<int, int>>{{0, Type}, {0, Plain}, {0, Box}}));

  // Open: Enter takes the text and goes on to the next cell.
  left.clear();
  pressKey(Qt::Key_F2);
  QLineEdit* e = openEditor(&grid);
  ASSERT_TRUE(e);
  typeKeys("nuevo");
  press(e, Qt::Key_Return);
  EXPECT_EQ(model()->row(1).text("texto"), "NUEVO");
  EXPECT_EQ(grid.currentIndex(), at(&grid, 1, Grade));
  // Taking the text closes the editor and moves to the next cell, yet the leaving is reported
  // once.
  EXPECT_EQ(left, (QList<QPair<int, int>>{{1, Text}}));

  // Moving away from an open cell takes its text and reports that cell.
  left.clear();
  pick(&grid, 0, Text);
  typeKeys("siete");
  pick(&grid, 1, Text);
  EXPECT_EQ(model()->row(0).text("texto"), "SIETE");
  // The first pick leaves the Grade cell where the previous step ended, so that departure comes
  // before the one from the typed cell.
  EXPECT_EQ(left, (QList<QPair<int, int>>{{1, Grade}, {0, Text}}));

  // A disabled column is passed by too.
  pick(&grid, 1, Grade);
  model()->setColumnEnabled(Month, false);
  // Picking the cell may have opened its editor. It is closed so that Enter goes to the grid
  // itself.
  if (QLineEdit* open = openEditor(&grid)) press(open, Qt::Key_Escape);
  press(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 1, Type));
}

TEST_F(GridTest, TypingIntoAClosedCellReplacesWhatItHeld) {
  for (int c : {Text, Grade, Month}) {
    pick(&grid, 0, c);
    // 7 is acceptable to all three columns, so the editor's text shows only whether the old value
    // was replaced.
    typeKeys("7");
    QLineEdit* e = openEditor(&grid);
    ASSERT_TRUE(e) << c;
    EXPECT_EQ(e->text(), "7") << c;
    press(e, Qt::Key_Escape);
  }
}

TEST_F(GridTest, DownFromTheLastLineAsksForALineWhenAllowed) {
  int asked = 0;
  QObject::connect(&grid, &RecordGrid::appendWanted, [&] {
    // The grid only asks for a line; the listener adds it. Once it is there, the grid moves on to
    // the new row.
    ++asked;
    grid.records()->appendRow(line());
  });
  pick(&grid, 1, Text);
  press(&grid, Qt::Key_Down);
  // Asking for lines is off until switched on, so Down on the last row changes nothing.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(rows(&grid), 2);
  grid.setAppendOnDown(true);
  press(&grid, Qt::Key_Down);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rows(&grid), 3);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 2, Text));

  // While the last line's cell is being typed, Down keeps the text, leaves
  // the cell and asks for a line, where the next text goes.
  pick(&grid, 2, Text);
  typeKeys("fisica");
  ASSERT_TRUE(openEditor(&grid));
  press(&grid, Qt::Key_Down);
  EXPECT_EQ(asked, 2);
  // The line just asked for is row 3, and the current cell keeps its column.
  EXPECT_EQ(grid.currentIndex(), at(&grid, 3, Text));
  typeKeys("quimica");
  // Up leaves a cell being typed too, and so do Right from the end of its
  // text and Left from its start, but not from within it.
  press(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 2, Text));
  EXPECT_EQ(columnTexts(&grid, Text), (QStringList{"UNO", "DOS", "FISICA", "QUIMICA"}));
  typeKeys("x");
  // The cursor stands after the "X". Left takes it to the start and Right back to the end, both
  // within the text, so the editor stays open. Only the next Right, pressed at the end, leaves the
  // cell.
  press(&grid, Qt::Key_Left);
  press(&grid, Qt::Key_Right);
  EXPECT_TRUE(openEditor(&grid));
  press(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.currentIndex(), at(&grid, 2, Grade));
  EXPECT_EQ(cell(&grid, 2, Text), "X");
  grid.setReadOnly(true);
  press(&grid, Qt::Key_Down);
  EXPECT_EQ(rows(&grid), 4);
}

TEST_F(GridTest, PasteIntoASelectedCellTypesTheClipboardThere) {
  struct Case {
    int column;
    const char* clipboard;
    const char* field;
    QVariant stored;
  };
  const QList<Case> cases = {
      {Text, "historia antigua", "texto", "HISTORIA"},  // capitals, cut at the limit
      {Grade, "7.5", "nota", 7.5},
      {Grade, "abc", "nota", 7.5},  // refused as typing it would be: the number stays
      {Month, "11", "mes", 11},
  };
  for (const Case& c : cases) {
    // Enter opened the next cell; paste goes to a cell that is not open.
    if (QLineEdit* open = openEditor(&grid)) press(open, Qt::Key_Escape);
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    pick(&grid, 0, c.column);
    press(&grid, Qt::Key_V, Qt::ControlModifier);
    // Pasting opens the editor with the text in it. Nothing is checked in the record until Return
    // has taken it.
    QLineEdit* e = openEditor(&grid);
    ASSERT_TRUE(e) << c.clipboard;
    press(e, Qt::Key_Return);
    // The "abc" case expects the 7.5 stored by the case before it, so the order of the cases
    // matters.
    EXPECT_EQ(model()->row(0).value(c.field), c.stored) << c.clipboard;
  }
  // A cell that takes no typing takes no paste.
  if (QLineEdit* open = openEditor(&grid)) press(open, Qt::Key_Escape);
  QApplication::clipboard()->setText("TEXTO");
  pick(&grid, 0, Stamp);
  press(&grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(openEditor(&grid));
  EXPECT_EQ(model()->row(0).text("alta"), "");
}

TEST(YearPagesTest, SevenAlikePagesThatTellTheirYear) {
  QTabWidget frame;
  YearPages pages(&frame, lineColumns());
  ASSERT_EQ(frame.count(), 7);
  const QStringList names = {"primero", "segundo", "tercero", "cuarto", "quinto", "sexto", "septimo"};
  const QStringList captions = {"Primer Año",  "Segundo Año", "Tercer Año", "Cuarto Año",
                                "Quinto Año", "Sexto Año",   "Séptimo Año"};
  for (int year = 1; year <= 7; ++year) {
    EXPECT_EQ(frame.widget(year - 1)->objectName(), names[year - 1]);
    EXPECT_EQ(frame.tabText(year - 1), captions[year - 1]);
    // Each page has a grid with the same object name, so it must be looked up within its own page.
    EXPECT_EQ(frame.widget(year - 1)->findChild<RecordGrid*>("Grid1"), pages.grid(year));
    EXPECT_EQ(years::ofPage(names[year - 1]), year);
  }
  // A name that is no year page gives 0, which is outside the valid years 1 to 7.
  EXPECT_EQ(years::ofPage("octavo"), 0);

  // Both signals go to one list to keep their order. An edit adds three numbers; a choice of
  // "other" adds a fourth, the previous code.
  QList<QList<qint64>> seen;
  QObject::connect(&pages, &YearPages::edited, [&](int y, int r, int c) { seen.append({y, r, c}); });
  QObject::connect(&pages, &YearPages::otherChosen,
                   [&](int y, int r, int c, qint64 before) { seen.append({y, r, c, before}); });
  pages.rows(3)->setRows({line(), line()});
  // The entries are set once for the pages, without naming a year, and the grid of year 3 shows
  // them below.
  pages.setEntries(Type, {{5, "OTRO"}});
  pages.rows(3)->setData(pages.rows(3)->index(1, Type), 5);
  // The edit is reported before the choice, and both begin with the year, 3, which the grid itself
  // does not tell.
  EXPECT_EQ(seen, (QList<QList<qint64>>{{3, 1, Type}, {3, 1, Type, 0}}));
  pages.rows(7)->setRows({line()});
  EXPECT_EQ(cell(pages.grid(3), 1, Type), "OTRO");
  pages.showYear(4);
  EXPECT_EQ(pages.currentYear(), 4);
}

TEST(RecordFilterTest, FilteringAsksEachRowAgainWithoutTouchingTheRows) {
  QList<Record> all;
  for (int i = 0; i < 10000; ++i) all.append(line(QString::number(i)));
  RecordTableModel rows({GridColumn::text("Texto", "texto")});
  rows.setRows(all);
  QString typed;
  // The test reads typed by reference, so changing the variable alters the outcome, but the rows
  // are asked again only when the filter is told to. An empty text matches each row.
  RecordFilter shown(&rows, [&typed](const Record& r) { return r.text("texto").startsWith(typed); });
  EXPECT_EQ(shown.rowCount(), 10000);
  struct Case {
    const char* typed;
    int rows;
    int firstSource;
  };
  // Among 0 to 9999, those starting with 9 number 1 + 10 + 100 + 1000 = 1111, and those starting
  // with 99 number 1 + 10 + 100 = 111. A row's position equals its number, so the first match for
  // "99" is source row 99. With no match the source row is -1.
  const QList<Case> cases = {{"9", 1111, 9}, {"99", 111, 99}, {"9999", 1, 9999}, {"x", 0, -1}, {"", 10000, 0}};
  for (const Case& c : cases) {
    typed = c.typed;
    shown.setActive(true);  // the same switch again: the typed test is asked anew
    EXPECT_EQ(shown.rowCount(), c.rows) << c.typed;
    EXPECT_EQ(shown.sourceRow(0), c.firstSource) << c.typed;
  }
  // "x" matches no row, so seeing all 10000 again proves that the inactive filter no longer
  // applies the test.
  typed = "x";
  shown.setActive(false);
  EXPECT_EQ(shown.rowCount(), 10000);
  EXPECT_EQ(rows.rowCount(), 10000);
}

}  // namespace
