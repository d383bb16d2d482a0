/*
 * Drives the real printing screen, opened from the transcript editor, by clicks and keys, and
 * checks what a clerk sees against what the database holds. A test stores a transcript, opens the
 * screen with print(), then presses pages, which show a viewer whose print goes to a PDF file.
 * Recording happens when the viewer prints, not when the page is pressed, so several tests look at
 * both moments. The closing of the viewer and of the screen takes effect through the event loop,
 * which is why processEvents() comes before the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "PrintingScreenFixture.h"
#include "printing/PaperFormChecks.h"
#include "support/PartsInput.h"
#include "support/Readers.h"

using namespace cal;
using namespace cal::test;

namespace {

// Adds readers that turn page sets, margins and boxes into short strings, so that one comparison
// covers many values and a failure shows them all.
class PrintingScreenTest : public PrintingScreenFixture {
 protected:
  static void chooseKind(QWidget* s, const QString& kind) {
    QComboBox* l = list(s, "wtipo");
    test::chooseIn(l, kind);
  }
  // A column of a page's data set, each value once, in order of first appearance.
  static QString pageSet(PrintingScreen* s, int page, const QString& column) {
    QStringList out;
    const SheetSet& set = s->session().build().sets[page - 1];
    for (int i = 0; i < set.rows().size(); ++i) out << set.value(i, column).toString().trimmed();
    out.removeDuplicates();
    return out.join(',');
  }
  // The condition text printed beside a subject on page 1.
  static QString conditionOf(PrintingScreen* s, const QString& subject) {
    const SheetSet& set = s->session().build().sets[0];
    for (int i = 0; i < set.rows().size(); ++i)
      if (set.value(i, "DESCRIPCIO").toString().trimmed() == subject) return set.value(i, "DESCONDI").toString().trimmed();
    // Tells a subject that is not on the page from one whose condition is empty.
    return "absent";
  }
  // The stored margins, top then left for each page, or "none" while no row exists. They are
  // numbers here, so 5.60 reads "5.6", while boxes() gives the text as shown, "05.60".
  QString margins() {
    const auto rows = db().rows("SELECT p1_t, p1_l, p2_t, p2_l, p3_t, p3_l, p4_t, p4_l FROM margenes WHERE codigo = 2");
    if (rows.isEmpty()) return "none";
    QStringList out;
    for (const QVariant& v : rows.first()) out << QString::number(v.toDouble());
    return out.join(' ');
  }
  static QString boxes(QWidget* s) {
    QStringList out;
    for (const char* name : {"P1_T1", "P1_L1", "P2_T1", "P2_L1", "P3_T1", "P3_L1", "P4_T1", "P4_L1"})
      out << edit(s, name)->text();
    return out.join(' ');
  }
};

// A closed transcript opens as Definitivo and an open one as Parcial. The form in force decides
// series, number and page count; without one the establishment's series is offered and the number
// is left to type. With copy code 0 both boxes stay empty and locked, and this is the only case
// where the kind can be chosen.
TEST_F(PrintingScreenTest, OpensOnTheFormInForceOrAsksForANumber) {
  struct Case {
    const char* what;
    bool closed;
    int copia;
    qint64 establishmentSeries;
    QList<int> printedPages;  // a form in force 2016/45 with these pages; empty: none
    QString series, number, kind, labels;
    bool kindList, annul, pagesThreeFourShown, pagesThreeFourEnabled;
  };
  const Case cases[] = {
      {"never printed", true, 1, 2016, {}, "2016|locked", "|open", "Definitivo", "", false, true, true, true},
      {"printed before", true, 1, 2016, {1, 2}, "2016|locked", "45|locked", "Definitivo", "1 2", false, true, true,
       true},
      {"a test print", true, 0, 2016, {1}, "|locked", "|locked", "Definitivo", "1", true, false, true, true},
      {"an open transcript", false, 1, 2016, {1}, "|locked", "|locked", "Parcial", "1", false, true, true, false},
      {"a two-page series", true, 1, 2017, {}, "2017|locked", "|open", "Definitivo", "", false, true, false, true},
      // A form begun on four pages is finished on four pages.
      {"a four-page form in force", true, 1, 2017, {1}, "2016|locked", "45|locked", "Definitivo", "1", false, true,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so each has to start without the transcript and printings of
    // the one before.
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    db().exec("DELETE FROM impresiones");
    db().exec("UPDATE establecimientos SET serie = ?", {c.establishmentSeries});
    transcript(c.closed, c.copia);
    if (!c.printedPages.isEmpty()) printed(kDocument, 2016, 45, c.printedPages);
    PrintingScreen* s = print();
    ASSERT_TRUE(s) << m.messages.last().toStdString();
    EXPECT_EQ(s->windowTitle(), "Impresión de Certificados Analíticos");
    // Pictures of the pages, without a caption, still named to a screen reader.
    EXPECT_EQ(button(s, "HOJA1")->text(), "");
    EXPECT_EQ(button(s, "HOJA1")->accessibleName(), "Hoja 1");
    EXPECT_FALSE(button(s, "HOJA1")->icon().isNull());
    // An icon's cache key changes with its contents, so a different key after the mouse moves over
    // the button means that another picture is shown.
    const qint64 plain = button(s, "HOJA1")->icon().cacheKey();
    QWidget* page = button(s, "HOJA1");
    if (reachable(page)) QTest::mouseMove(page->window()->windowHandle(), inWindow(page, page->rect().center()));
    EXPECT_NE(button(s, "HOJA1")->icon().cacheKey(), plain);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(field(s, "PAPELSERIE1"), c.series);
    EXPECT_EQ(field(s, "PAPELNUMER1"), c.number);
    EXPECT_EQ(list(s, "wtipo")->currentText(), c.kind);
    EXPECT_EQ(list(s, "wtipo")->isEnabled(), c.kindList);
    EXPECT_EQ(test::box(s, "ANULADO1")->isEnabled(), c.annul);
    EXPECT_EQ(labels(s), c.labels);
    // The labels tell of printed pages in every case, but the box is ticked only for a closed
    // transcript with a copy code above 0. A test print of a form with page 1 thus shows the label
    // and an empty box.
    EXPECT_EQ(test::box(s, "wimprepag1")->isChecked(), c.closed && c.copia > 0 && c.printedPages.contains(1));
    EXPECT_EQ(shown(s, "HOJA3") && shown(s, "HOJA4") && shown(s, "wimprepag3"), c.pagesThreeFourShown);
    // Two separate states: a two-page series hides pages 3 and 4 but leaves them enabled, while a
    // partial print shows them disabled.
    EXPECT_EQ(enabled(s, "HOJA3") && enabled(s, "HOJA4"), c.pagesThreeFourEnabled);
    EXPECT_FALSE(enabled(s, "anulacion"));
    EXPECT_FALSE(edit(s, "OBSERVACIO1")->isEnabled());
    EXPECT_TRUE(m.messages.texts().isEmpty());
    delete s;
  }
}

TEST_F(PrintingScreenTest, ImprimirRefusesATranscriptTheBuilderCannotPrint) {
  transcript(true, 1);
  // One subject, FISICA, without its condition is enough to stop the whole transcript.
  db().exec("UPDATE analitico SET condicion = 0 WHERE asigna = 3");
  EXPECT_FALSE(print());
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_EQ(m.messages.last(), "Debe completar datos de Condicion y Establecimiento");
  EXPECT_EQ(boxOf(m.messages.shown.last()), kErrorBox);
  // The editor is disabled while a printing screen is open, so a refusal has to leave it usable.
  EXPECT_TRUE(editor->isEnabled());
}

// Follows one form from a press without a number to the fourth page. The number is checked when
// its box is left, and once the first page is printed it is locked, so that all pages go on the
// same form.
TEST_F(PrintingScreenTest, ANumberedDefinitivePrintRecordsEveryPageAndMarksTheTranscriptPrinted) {
  transcript(true, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);

  click(s, "HOJA1");
  EXPECT_EQ(m.messages.texts(), QStringList({"Debe Ingresar Serie y Número del Analítico"}));
  EXPECT_EQ(boxOf(m.messages.shown.last()), kErrorBox);
  EXPECT_FALSE(s->viewer());
  EXPECT_EQ(field(s, "PAPELNUMER1"), "|open");

  m.messages.clear();
  type(s, "PAPELNUMER1", "600");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(m.messages.texts(), QStringList({"Número Incorrecto, Desde : 1 Hasta : 500"}));
  EXPECT_EQ(field(s, "PAPELNUMER1"), "|open");

  m.messages.clear();
  type(s, "PAPELNUMER1", "45");
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(m.messages.texts().isEmpty());

  // One row throughout, gaining a flag with each page: 1000, 1100, 1110, 1111. The transcript and
  // the editor's header change from 0/0 to 1/1 with the last page only.
  const QStringList afterEach[] = {{"2016/45:1000:I"}, {"2016/45:1100:I"}, {"2016/45:1110:I"}, {"2016/45:1111:I"}};
  const QString labelsAfter[] = {"1", "1 2", "1 2 3", "1 2 3 4"};
  const QString printedAfter[] = {"0/0", "0/0", "0/0", "1/1"};
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    // The pages all print to the same file. Removing it first makes its existence afterwards prove
    // that this page was printed.
    QFile::remove(pdf());
    printPage(s, page);
    EXPECT_TRUE(m.messages.texts().isEmpty()) << m.messages.last().toStdString();
    EXPECT_EQ(ledger(), afterEach[page - 1]);
    EXPECT_EQ(labels(s), labelsAfter[page - 1]);
    EXPECT_EQ(printedState(), printedAfter[page - 1]);
    EXPECT_EQ(field(s, "PAPELNUMER1"), "45|locked");
    EXPECT_TRUE(s->isEnabled());
    ASSERT_TRUE(QFile::exists(pdf()));
    if (page == 1) {
      const QString text = pdfText(pdf());
      EXPECT_TRUE(text.contains("MATEMATICA")) << text.toStdString();
      EXPECT_TRUE(text.contains("PEREZ")) << text.toStdString();
    }
  }
  EXPECT_EQ(db().count("alumnos", "documento = ? AND impreso = 1 AND fechaimpr IS NOT NULL", {kDocument}), 1);

  click(s, "salir");
  QApplication::processEvents();
  EXPECT_FALSE(editor->printing());
  EXPECT_TRUE(editor->isEnabled());
  // The editor takes up the new state when the screen closes: the transcript shows as printed and
  // can no longer be reopened.
  EXPECT_TRUE(test::box(editor, "IMPRESO1")->isChecked());
  EXPECT_TRUE(fields::isLocked(test::box(editor, "CERRADO1")));
}

TEST_F(PrintingScreenTest, APageAlreadyPrintedAsksTheReprintQuestion) {
  transcript(true, 1);
  printed(kDocument, 2016, 45, {1});
  PrintingScreen* s = print();
  ASSERT_TRUE(s);

  // The answer is queued before the press, because the question is asked during the press itself.
  m.messages.answer({cal::box::AnswerYes});
  printPage(s, 1);
  ASSERT_FALSE(m.messages.shown.isEmpty());
  const Shown& q = m.messages.shown.first();
  EXPECT_EQ(q.text, paperform::reprintQuestion(2016, 45));
  EXPECT_EQ(boxOf(q), (Box{cal::box::YesNo, " Reimpresión de Analítico "}));
  // The same form again: no second row.
  EXPECT_EQ(ledger(), QStringList({"2016/45:1000:I"}));

  m.messages.clear();
  m.messages.answer({cal::box::AnswerNo});
  // No opens no viewer but the annulment's observation box. The number stays locked, since the
  // form is in force until the annulment is confirmed.
  click(s, "HOJA1");
  EXPECT_FALSE(s->viewer());
  EXPECT_TRUE(s->findChild<QLabel*>("LBLANULADO1")->isEnabled());
  EXPECT_TRUE(edit(s, "OBSERVACIO1")->isEnabled());
  EXPECT_EQ(field(s, "PAPELNUMER1"), "45|locked");
}

// Ticking the box only begins an annulment; the button confirms it. Until then the ledger is
// untouched and the screen cannot be left. Once confirmed, the screen goes back to asking for a
// number, and a new form can be printed without reopening it.
TEST_F(PrintingScreenTest, AnAnnulmentNeedsItsObservationAndFreesTheNumber) {
  transcript(true, 1);
  printed(kDocument, 2016, 45, {1, 2, 3, 4});
  // Four pages of series 2016 make a complete form, so the transcript is set as printed, ready for
  // the annulment to clear.
  db().exec("UPDATE alumnos SET impreso = 1, fechaimpr = '2025-01-01 10:00:00'");
  PrintingScreen* s = print();
  ASSERT_TRUE(s);

  clickOn(test::box(s, "ANULADO1"));
  EXPECT_TRUE(enabled(s, "anulacion"));
  EXPECT_TRUE(edit(s, "OBSERVACIO1")->isEnabled());
  m.messages.clear();
  click(s, "salir");
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_EQ(m.messages.last(), "Anulación de Impresión Pendiente\rDebe confirmar la Anulación pendiente");
  EXPECT_EQ(boxOf(m.messages.shown.last()), (Box{48, "Se ha producido un error"}));
  EXPECT_TRUE(s->isVisible());

  m.messages.clear();
  type(s, "OBSERVACIO1", "   ");
  click(s, "anulacion");
  EXPECT_EQ(m.messages.texts(), QStringList({"Debe ingresar la observación de Anulación"}));
  EXPECT_EQ(ledger(), QStringList({"2016/45:1111:I"}));

  m.messages.clear();
  // Typed in small letters and stored in capitals.
  type(s, "OBSERVACIO1", "papel roto");
  click(s, "anulacion");
  EXPECT_TRUE(m.messages.texts().isEmpty());
  // The row is kept as annulled with its page flags cleared; it is not deleted.
  EXPECT_EQ(ledger(), QStringList({"2016/45:0000:A"}));
  EXPECT_EQ(db().scalar("SELECT observacio FROM impresiones").toString(), "PAPEL ROTO");
  EXPECT_EQ(printedState(), "0/0");
  EXPECT_EQ(field(s, "PAPELSERIE1"), "2016|open");
  EXPECT_EQ(field(s, "PAPELNUMER1"), "|open");
  EXPECT_EQ(labels(s), "");
  EXPECT_FALSE(test::box(s, "ANULADO1")->isChecked());
  EXPECT_FALSE(enabled(s, "anulacion"));
  EXPECT_EQ(edit(s, "OBSERVACIO1")->text(), "");

  m.messages.clear();
  // A series other than the establishment's is refused on leaving the box, which goes back to 2016
  // and stays open.
  type(s, "PAPELSERIE1", "2015");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(m.messages.texts(), QStringList({"Número de Serie Incorrecto"}));
  EXPECT_EQ(field(s, "PAPELSERIE1"), "2016|open");
  // The establishment's four-page series taken again: the margins as kept,
  // the one typed and left among them.
  type(s, "P1_T1", "09.00");
  type(s, "PAPELSERIE1", "2016");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(field(s, "PAPELSERIE1"), "2016|open");
  EXPECT_EQ(edit(s, "P1_T1")->text(), "09.00");

  // A new number takes a new row; the box still shows no annulment.
  type(s, "PAPELNUMER1", "46");
  pressKey(Qt::Key_Tab);
  printPage(s, 1);
  EXPECT_EQ(ledger(), QStringList({"2016/45:0000:A", "2016/46:1000:I"}));
  EXPECT_FALSE(test::box(s, "ANULADO1")->isChecked());
  EXPECT_EQ(labels(s), "1");

  m.messages.clear();
  click(s, "salir");
  EXPECT_TRUE(m.messages.texts().isEmpty());
  QApplication::processEvents();
  EXPECT_FALSE(editor->printing());
  // Printed no more, it may be reopened.
  EXPECT_FALSE(test::box(editor, "IMPRESO1")->isChecked());
  EXPECT_FALSE(fields::isLocked(test::box(editor, "CERRADO1")));
}

// The layout is looked for when the page is pressed, so a missing file opens no viewer and records
// nothing. Each page has a layout of its own: with the one for page 2 gone, page 1 still prints on
// the same number.
TEST_F(PrintingScreenTest, AMissingLayoutIsToldAndTheScreenStaysUsable) {
  transcript(true, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  const QString layout = reportfolder::path("Analitico2.rpt");
  ASSERT_TRUE(QFile::remove(layout));
  type(s, "PAPELNUMER1", "45");
  pressKey(Qt::Key_Tab);
  click(s, "HOJA2");
  EXPECT_FALSE(s->viewer());
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_EQ(m.messages.last(), "Report file missing " + layout);
  EXPECT_EQ(boxOf(m.messages.shown.last()), (Box{cal::box::Ok, "QVR"}));
  EXPECT_TRUE(s->isEnabled());
  EXPECT_TRUE(ledger().isEmpty());
  printPage(s, 1);
  EXPECT_EQ(ledger(), QStringList({"2016/45:1000:I"}));
}

// The number is free when its box is left and taken before the page is printed, so only the check
// made at printing can catch it. The viewer still opens, and the refusal comes before any output:
// no PDF, no row and no label.
TEST_F(PrintingScreenTest, AnotherStudentsPaperFormIsRefusedWhenPrinting) {
  transcript(true, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  type(s, "PAPELNUMER1", "45");
  pressKey(Qt::Key_Tab);
  EXPECT_TRUE(m.messages.texts().isEmpty());
  // Taken meanwhile for another student: the print still refuses it.
  printed("40999888", 2016, 45, {1});
  printPage(s, 1);
  EXPECT_EQ(m.messages.texts(), QStringList({"La Planilla (Serie : 2016 - Número : 45) ya está registrada para el "
                                             "alumno de Documento 40999888, no se puede imprimir"}));
  EXPECT_FALSE(QFile::exists(pdf()));
  EXPECT_TRUE(ledger().isEmpty());
  EXPECT_EQ(labels(s), "");
}

// An open transcript prints as Parcial, without a paper number and on pages 1 and 2 only. Its sets
// carry 9 in COPIA whatever the transcript's own copy code, here 1.
TEST_F(PrintingScreenTest, APartialPrintMarksItsPagesAndRecordsNothing) {
  transcript(false, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  EXPECT_FALSE(enabled(s, "HOJA3"));
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    QFile::remove(pdf());
    printPage(s, page);
    EXPECT_TRUE(QFile::exists(pdf()));
  }
  EXPECT_TRUE(ledger().isEmpty());
  EXPECT_EQ(printedState(), "0/0");
  EXPECT_EQ(pageSet(s, 1, "COPIA"), "9");
  // LENGUA has no grade: dashes where its condition goes.
  EXPECT_EQ(conditionOf(s, "LENGUA"), "---------");
  EXPECT_EQ(conditionOf(s, "MATEMATICA"), "REGULAR");
}

// Copy code 0 leaves the kind free to choose. Both pages are printed as Parcial first, so that
// sets of that kind exist and would show if they were used again: COPIA has to go from 9 back to 0
// and LENGUA's dashes back to REGULAR.
TEST_F(PrintingScreenTest, BackFromParcialToDefinitivoTheSetsAreBuiltAgain) {
  transcript(true, 0);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  chooseKind(s, "Parcial");
  EXPECT_FALSE(enabled(s, "HOJA3"));
  printPage(s, 1);
  printPage(s, 2);
  ASSERT_EQ(pageSet(s, 1, "COPIA"), "9");
  ASSERT_EQ(conditionOf(s, "LENGUA"), "---------");

  chooseKind(s, "Definitivo");
  EXPECT_TRUE(enabled(s, "HOJA3"));
  EXPECT_EQ(pageSet(s, 1, "COPIA"), "0");
  EXPECT_EQ(conditionOf(s, "LENGUA"), "REGULAR");
  // A test print asks for no form and leaves no trace.
  printPage(s, 1);
  // Page 1 was already printed as Parcial, yet no reprint question comes up.
  EXPECT_TRUE(m.messages.texts().isEmpty()) << m.messages.last().toStdString();
  EXPECT_TRUE(ledger().isEmpty());
}

// Nothing is stored while the boxes hold the defaults. The first change writes all eight margins,
// not just the one typed, and from then on each box is kept as it is left.
TEST_F(PrintingScreenTest, MarginsAreKeptWhenChangedAndResetToTheDefaults) {
  transcript(true, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  EXPECT_EQ(boxes(s).toStdString(), "05.60 01.90 01.40 01.90 05.60 00.60 01.40 00.00");
  EXPECT_EQ(margins(), "none");

  type(s, "P1_T1", "06.00");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(margins(), "6 1.9 1.4 1.9 5.6 0.6 1.4 0");
  // Back to the default value is a change too.
  type(s, "P1_T1", "05.60");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(margins(), "5.6 1.9 1.4 1.9 5.6 0.6 1.4 0");
  type(s, "P4_L1", "02.50");
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(margins(), "5.6 1.9 1.4 1.9 5.6 0.6 1.4 2.5");
  // The reset changes the boxes and the stored row together, so the defaults also hold for the
  // next time the screen is opened.
  click(s, "Margenes");
  EXPECT_EQ(boxes(s).toStdString(), "05.60 01.90 01.40 01.90 05.60 00.60 01.40 00.00");
  EXPECT_EQ(margins(), "5.6 1.9 1.4 1.9 5.6 0.6 1.4 0");

  // A press hands the viewer what the boxes hold; leaving a box kept it.
  type(s, "P3_T1", "04.25");
  type(s, "P3_L1", "01.00");
  type(s, "PAPELNUMER1", "45");
  pressKey(Qt::Key_Tab);
  click(s, "HOJA3");
  ASSERT_TRUE(s->viewer());
  // The viewer takes its margins in twips, so the centimetres typed are converted before they are
  // compared.
  EXPECT_DOUBLE_EQ(s->viewer()->margins().topTwips, report::Margins::twipsFromCm(4.25));
  EXPECT_DOUBLE_EQ(s->viewer()->margins().leftTwips, report::Margins::twipsFromCm(1.0));
  s->viewer()->close();
  QApplication::processEvents();

  // A second screen reads the margins back from the database, page 3 with the 4.25 and 1.00 typed
  // before.
  delete s;
  s = print();
  ASSERT_TRUE(s);
  EXPECT_EQ(boxes(s).toStdString(), "05.60 01.90 01.40 01.90 04.25 01.00 01.40 00.00");
}

TEST_F(PrintingScreenTest, ATwoPageFormTakesItsOwnTopMarginsAndIsCompleteAfterTwoPages) {
  db().exec("UPDATE establecimientos SET serie = 2017");
  transcript(true, 1);
  PrintingScreen* s = print();
  ASSERT_TRUE(s);
  EXPECT_FALSE(shown(s, "HOJA3"));
  type(s, "P1_L1", "02.00");
  type(s, "PAPELNUMER1", "45");
  pressKey(Qt::Key_Tab);
  // On a two-page series the tops are fixed at 3.8 and 0.8, whatever the boxes hold (5.60 and 1.40
  // here). The lefts still come from the boxes: the 2.0 typed for page 1 and the default 1.9 for
  // page 2.
  const double tops[] = {3.8, 0.8};
  const double lefts[] = {2.0, 1.9};
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    m.messages.clear();
    click(s, page == 1 ? "HOJA1" : "HOJA2");
    ASSERT_TRUE(s->viewer()) << m.messages.last().toStdString();
    EXPECT_EQ(s->viewer()->windowTitle(), QString("CRviewer -  Hoja %1 de Analíticos").arg(page));
    EXPECT_DOUBLE_EQ(s->viewer()->margins().topTwips, report::Margins::twipsFromCm(tops[page - 1]));
    EXPECT_DOUBLE_EQ(s->viewer()->margins().leftTwips, report::Margins::twipsFromCm(lefts[page - 1]));
    s->viewer()->print();
    s->viewer()->close();
    QApplication::processEvents();
  }
  // Two pages complete a form of series 2017, so the transcript is marked printed with pages 3 and
  // 4 at 0.
  EXPECT_EQ(ledger(), QStringList({"2017/45:1100:I"}));
  EXPECT_EQ(printedState(), "1/1");
  // The forced tops were for that print only: what is kept is the left
  // margin typed.
  EXPECT_EQ(margins().toStdString(), "5.6 2 1.4 1.9 5.6 0.6 1.4 0");
  EXPECT_EQ(edit(s, "P1_T1")->text(), "05.60");
  EXPECT_EQ(edit(s, "P2_T1")->text(), "01.40");
}

}  // namespace

namespace {

// The number box as a clerk works it: clicked, typed into, left by Tab.
TEST_F(PrintingScreenTest, TheNumberBoxRefusesAnEmptyOrAHeldNumberWhenLeftAndStaysFree) {
  struct Case {
    const char* what;
    const char* typed;
    // Run after the tables are cleared and before the screen opens, so the screen meets a ledger
    // that already holds the row.
    std::function<void()> held;  // the ledger before
    QString message;                                 // empty: taken
    QString box;                                     // after leaving it
  };
  const QString range = "Número Incorrecto, Desde : 1 Hasta : 500";
  const QString form = "La Planilla (Serie : 2016 - Número : 45) ya está registrada para ";
  const Case cases[] = {
      {"an empty box counts as 0", "", {}, range, "|open"},
      {"a number out of range", "600", {}, range, "|open"},
      {"a number another student's form in force holds", "45",
       [this] { printed("40999888", 2016, 45, {1}); },
       form + "el alumno de Documento 40999888, no se puede imprimir", "|open"},
      {"a number this student's form in force of another program holds", "45",
       [this] {
         // Inserted by hand because printed() stores program 1, the one being printed, and this
         // row has to belong to another program.
         m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", kDocument},
                                    {"carrera", 2}, {"nrotitulo", 1}, {"papelserie", 2016}, {"papelnumer", 45},
                                    {"impreso", 1}, {"imprepag1", 1}, {"cod_copia", 1}});
       },
       form + "otra Carrera (2) del alumno, no se puede imprimir", "|open"},
      {"a number of another student's annulled form", "45",
       [this] { printed("40999888", 2016, 45, {}, 1); }, "", "45|open"},
      {"a free number", "46", {}, "", "46|open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    db().exec("DELETE FROM impresiones");
    transcript(true, 1);
    if (c.held) c.held();
    PrintingScreen* s = print();
    ASSERT_TRUE(s);
    input::clickAt(edit(s, "PAPELNUMER1"));
    // The keys go to the widget with the focus, so the click has to have reached the box before
    // anything is typed.
    ASSERT_EQ(QApplication::focusWidget(), edit(s, "PAPELNUMER1"));
    input::keys(c.typed);
    input::key(Qt::Key_Tab);
    EXPECT_EQ(m.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
    EXPECT_EQ(field(s, "PAPELNUMER1"), c.box);
    // Leaving the box reserves nothing: the student gets no row until a page is printed.
    EXPECT_TRUE(ledger().isEmpty() || c.held);
    if (!c.message.isEmpty()) {
      // The box takes another number at once.
      m.messages.clear();
      input::clickAt(edit(s, "PAPELNUMER1"));
      // 47 is in range and held by no case, so a refusal here could only be left over from the
      // number before.
      input::keys("47");
      input::key(Qt::Key_Tab);
      EXPECT_TRUE(m.messages.texts().isEmpty());
      EXPECT_EQ(field(s, "PAPELNUMER1"), "47|open");
    }
    delete s;
    // The next case stores its transcript anew and opens another editor on it.
    editor->close();
  }
}

}  // namespace

namespace {

// A school that runs the program from a folder whose path holds "TOLMAV" has
// its pages drawn from the layouts there, else from the install folder's.
TEST_F(PrintingScreenTest, APageIsDrawnFromTheCurrentFolderWhenItsPathHoldsTolmav) {
  struct Case {
    const char* current;
    bool fromCurrent;
  };
  // Only the capital letters count: the same path with "tolmav" draws from the install folder.
  const Case cases[] = {{"escuela/TOLMAV", true}, {"escuela/tolmav", false}, {"escuela/informes", false}};
  QTemporaryDir places;
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that run after this one.
  const QString before = QDir::currentPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    // Copy code 0 needs no paper number, so the press goes straight to the layout.
    transcript(true, 0);
    // An empty folder: no layout of its own.
    const QString current = QDir(places.path()).filePath(c.current);
    ASSERT_TRUE(QDir().mkpath(current));
    ASSERT_TRUE(QDir::setCurrent(current));
    PrintingScreen* s = print();
    ASSERT_TRUE(s);
    input::clickAt(button(s, "HOJA1"));
    if (c.fromCurrent) {
      EXPECT_FALSE(s->viewer());
      // The path is taken from currentPath() because the system may report the folder with its
      // symbolic links resolved, unlike the path it was set with. The message also shows that an
      // empty folder does not fall back on the install folder.
      EXPECT_EQ(m.messages.texts(), QStringList({"Report file missing " + QDir(QDir::currentPath()).filePath("Analitico1.rpt")}));
    } else {
      EXPECT_TRUE(s->viewer());
      EXPECT_TRUE(m.messages.texts().isEmpty());
      if (s->viewer()) s->viewer()->close();
      QApplication::processEvents();
    }
    delete s;
    editor->close();
  }
  QDir::setCurrent(before);
}

}  // namespace
