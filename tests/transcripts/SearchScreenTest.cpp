/*
 * Drives the transcript search screen through its widgets and checks what it shows and which row
 * it hands back. The fixture stores two transcripts, an unprinted ROMERO and a printed ACOSTA, and
 * each test gets its screen from open(), which collects the surname of every row handed back in a
 * list. The focus test also steers the screen through a caller widget and a flag. The last test
 * adds 700 transcripts so that the grid cannot read everything at once.
 */
#include <QApplication>
#include <QTableView>

#include "support/ScreenDriver.h"
#include "transcripts/TranscriptFixture.h"
#include "support/GridDriver.h"
#include "transcripts/TranscriptSearchList.h"
#include "transcripts/ui/TranscriptSearch.h"

using namespace cal;
using namespace cal::test;

namespace {

class SearchScreenTest : public TranscriptFixture {
 protected:
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
    // ROMERO is unprinted and so is listed ahead of the printed ACOSTA, against the alphabet. The
    // tests count on ROMERO being the current row of a freshly opened screen.
    header(1, "100", 1, {{"apellido", "ROMERO"}, {"fechacerr", QDateTime(QDate(2019, 2, 1), QTime(9, 0))}});
    header(1, "200", 1, {{"apellido", "ACOSTA"}, {"impreso", 1}});
    m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "200"}, {"carrera", 1},
                             {"impreso", 1}, {"papelserie", 2017}, {"papelnumer", 5}});
  }

  TranscriptSearch* open() {
    // The lambda reads callerAtRest whenever it is called, so a test can change the flag while a
    // screen is open.
    auto* s = new TranscriptSearch(db(), &caller, [this] { return callerAtRest; }, kCue, kAnexo);
    QObject::connect(s, &SearchScreen::chosen, [this](const Record& r) { chosen.append(r.text("apellido")); });
    s->open();
    return s;
  }

  QWidget caller;
  bool callerAtRest = true;
  QStringList chosen;
};

TEST_F(SearchScreenTest, OpensOnEveryTranscriptWithItsFilterListsOnTheirFirstEntries) {
  TranscriptSearch* s = open();
  EXPECT_EQ(s->objectName(), "f_busalum");
  EXPECT_EQ(s->windowTitle(), "Búsqueda de Certificados Analíticos");
  EXPECT_FALSE(s->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(s->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(s->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(list(s, "TIPODOC1")->currentText(), "Todos los Tipos");
  EXPECT_EQ(list(s, "TIPODOC1")->itemText(1), "D.N.I.");
  EXPECT_EQ(list(s, "CARRERA1")->currentText(), "Todas las Carreras Ley 24.195");
  EXPECT_EQ(list(s, "CARRERA1")->itemText(1), "BACHILLER");
  EXPECT_EQ(list(s, "CARRERA2")->currentText(), "Todas las Carreras Ley 26.026");
  EXPECT_EQ(list(s, "FECHACERR1")->currentText(), "T o d a s");
  EXPECT_EQ(list(s, "FECHACERR1")->itemText(1), "01/02/2019");
  // Only the entry for all dates is there: ACOSTA is stored as printed but without a printing
  // date.
  EXPECT_EQ(list(s, "FECHAIMPR1")->count(), 1);
  EXPECT_EQ(edit(s, "SERIE1")->text(), "0");
  EXPECT_EQ(s->grid()->model()->columnCount(), 11);
  EXPECT_EQ(s->grid()->model()->headerData(9, Qt::Horizontal).toString(), "Fecha Final.");
  EXPECT_EQ(s->shownRows(), 2);
  EXPECT_EQ(s->currentRow()->text("apellido"), "ROMERO");
  cal::test::click(s, "cancelar");
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(SearchScreenTest, FiltersTakeTheFieldsAsFiltrarFindsThem) {
  TranscriptSearch* s = open();
  EXPECT_EQ(filterRows(s, {{"SERIE1", "2017"}}), 1);
  EXPECT_EQ(s->currentRow()->text("apellido"), "ACOSTA");
  // Typing alone filters nothing until "Filtrar".
  type(s, "APELLIDO1", "rom");
  EXPECT_EQ(s->shownRows(), 1);
  // These counts hold only if each filterRows call starts from cleared fields: series 2017 left
  // over beside "rom" would keep neither row.
  EXPECT_EQ(filterRows(s, {{"APELLIDO1", "rom"}}), 1);
  EXPECT_EQ(s->currentRow()->text("apellido"), "ROMERO");
  EXPECT_EQ(filterRows(s, {{"FECHACERR1", "01/02/2019"}, {"DOCUMENTO1", "1"}}), 1);
  EXPECT_EQ(filterRows(s, {{"TIPODOC1", "D.N.I."}, {"CARRERA1", "BACHILLER"}}), 2);
  EXPECT_EQ(filterRows(s, {{"DOCUMENTO1", "3"}}), 0);
  cal::test::click(s, "limpiar");
  EXPECT_EQ(s->shownRows(), 2);
  EXPECT_EQ(edit(s, "SERIE1")->text(), "0");
  EXPECT_EQ(edit(s, "DOCUMENTO1")->text(), "");
  // A filter that keeps nothing leaves nothing to choose.
  filterRows(s, {{"DOCUMENTO1", "3"}});
  cal::test::click(s, "aceptar");
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(SearchScreenTest, LosingTheFocusHandsBackOnlyWhileTheCallerIsAtRest) {
  caller.show();
  callerAtRest = false;
  bringToFront(open());
  bringToFront(&caller);
  EXPECT_TRUE(chosen.isEmpty());
  callerAtRest = true;
  bringToFront(open());
  bringToFront(&caller);
  EXPECT_EQ(chosen, QStringList({"ROMERO"}));
  // Closing the window hands back the current row, as losing the focus does, while "cancelar"
  // hands back nothing. Under the series filter that row is ACOSTA.
  TranscriptSearch* s = open();
  filterRows(s, {{"SERIE1", "2017"}});
  s->close();  // the title bar's close box
  EXPECT_EQ(chosen, QStringList({"ROMERO", "ACOSTA"}));
}

}  // namespace

namespace {

// More transcripts than the grid reads at a time: scrolled to its end by the
// keyboard, the list shows every row once, in the order of the whole list,
// and a filter typed then reads its rows afresh.
TEST_F(SearchScreenTest, ALongListShowsEveryRowOnceAsItIsScrolled) {
  // Odd numbers give 350 GÓMEZ rows and even ones 350 ZARATE rows, 702 with the two from SetUp.
  // Padding to three digits makes text order follow number order, so 001 comes first and 699 last.
  for (int i = 0; i < 700; ++i)
    header(1, QString::number(1000 + i), 1,
           {{"apellido", i % 2 ? QString("GÓMEZ %1").arg(i, 3, 10, QChar('0')) : QString("ZARATE %1").arg(i)}});
  QStringList whole;
  for (const Record& r : TranscriptSearchList(db()).build(kCue, kAnexo)) whole.append(r.text("documento"));
  TranscriptSearch* s = open();
  QTableView* grid = s->grid();
  EXPECT_LT(rows(grid), 702);
  pick(grid, 0);
  // The limit of 20 tries turns a grid that stops reading into a failed check instead of an
  // endless loop.
  for (int tries = 0; tries < 20 && rows(grid) < 702; ++tries) {
    press(grid, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(columnTexts(grid, 3), whole);
  press(grid, Qt::Key_End, Qt::ControlModifier);
  // The last row is ACOSTA's 200, the only printed transcript.
  EXPECT_EQ(s->currentRow()->text("documento"), whole.last());

  QLineEdit* surname = edit(s, "APELLIDO1");
  typeInto(surname, "gom");
  press(surname, Qt::Key_Return);
  pick(grid, 0);
  for (int tries = 0; tries < 20 && rows(grid) < 350; ++tries) {
    press(grid, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }
  const QStringList kept = columnTexts(grid, 0);
  EXPECT_EQ(kept.size(), 350);
  EXPECT_EQ(kept.first(), "GÓMEZ 001");
  EXPECT_EQ(kept.last(), "GÓMEZ 699");
  cal::test::click(s, "cancelar");
}

}  // namespace
