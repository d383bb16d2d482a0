/*
 * Drives the listing screen as a user would, on a temporary install filled by the listing fixture,
 * and checks its controls, its messages and the preview it raises. Tests open the screen through
 * Opened, click or type into widgets found by object name, then read the messages recorded in t or
 * the preview held by the screen. The preview is followed down to the printed page: its text is
 * read back from a PDF and its picture is compared with one drawn by the renderer. Recorded
 * messages pile up until cleared, so a step that counts its own has to clear them first.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ListingFixture.h"
#include "listings/ui/ListingPreview.h"
#include "listings/ui/ListingScreen.h"
#include "platform/ReportRenderer.h"
#include "store/Database.h"
#include "support/PartsInput.h"
#include "support/Readers.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using listings::Kind;

namespace {

// Opens a screen and owns it for the length of a scope, so a test may close the screen and still
// read it afterwards.
struct Opened {
  Opened(Database& db, QWidget* opener, Kind kind) : screen(new ListingScreen(db, opener, kind)) {
    // With the attribute on, Qt would delete the closed screen by itself once events run, and the
    // destructor would then delete it again.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->open();
  }
  ~Opened() { delete screen; }
  ListingScreen* screen;
};

// The name must be that of an existing label, as the result of findChild is used unchecked.
QString label(QWidget* s, const char* name) { return s->findChild<QLabel*>(name)->text(); }
QRadioButton* option(QWidget* s, const char* name) { return s->findChild<QRadioButton*>(name); }

// Ticked and enabled, as "carrera fecha | alfabetico fechaemi" with a
// capital letter for a tick and "-" for a disabled box.
QString boxes(QWidget* s) {
  QString out;
  // This order fixes the places in the string: the first two boxes belong to "agrupar", the last
  // two to "sinagrupar". "--oX" thus reads as the first pair disabled, "alfabetico" free and
  // "fechaemi" ticked.
  for (const char* name : {"carrera", "fecha", "alfabetico", "fechaemi"}) {
    QCheckBox* b = test::box(s, name);
    // A box that is disabled but still ticked gives "!", so a tick left behind by a change of
    // option fails the comparison instead of passing for "-".
    out += !b->isEnabled() ? (b->isChecked() ? "!" : "-") : (b->isChecked() ? "X" : "o");
  }
  return out;
}

class ListingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install has to be up first, because the fixture data goes into its database.
    t.setUp();
    test::fillListingFixture(t);
  }
  test::TempInstall t;
  // The window the screens are opened from. A screen disables it while open and enables it again
  // on closing.
  QWidget opener;
};

}  // namespace

TEST_F(ListingScreenTest, ControlsAtOpening) {
  struct Case {
    Kind kind;
    QString caption, desde, hasta, dateBox;
  };
  // One screen class serves both kinds; the table holds the texts that differ between them, and
  // the checks that are the same for both stand in the loop.
  const QList<Case> cases = {
      {Kind::Pending, "Listado de Analíticos Pendientes", "Desde Fecha  :", "Hasta Fecha :", "Fecha de Alta"},
      {Kind::Printed, "Listado de Analíticos Impresos", "Desde Fecha de Impresión :", "Hasta Fecha de Impresión :",
       "Fecha de Impresión"},
  };
  for (const Case& c : cases) {
    Opened o(t.db(), &opener, c.kind);
    QWidget* s = o.screen;
    EXPECT_EQ(s->windowTitle(), c.caption);
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_EQ(label(s, "LBLDESDE1"), c.desde);
    EXPECT_EQ(label(s, "LBLHASTA1"), c.hasta);
    EXPECT_EQ(test::box(s, "fecha")->text(), c.dateBox);
    EXPECT_EQ(test::box(s, "fechaemi")->text(), c.dateBox);
    EXPECT_EQ(test::edit(s, "DESDE1")->inputMask(), "XX/XX/XXXX");
    // A masked QLineEdit with nothing typed still returns its separators, so an empty date reads
    // "//" and not "".
    EXPECT_EQ(test::edit(s, "DESDE1")->text(), "//");
    EXPECT_EQ(test::box(s, "cerrados")->isVisible(), c.kind == Kind::Pending);
    EXPECT_EQ(test::edit(s, "SERIE1")->isVisible(), c.kind == Kind::Printed);
    EXPECT_EQ(test::edit(s, "SERIE1")->text(), "");
    EXPECT_EQ(label(s, "LBLcerrados"), "Solo Analíticos Finalizados :");
    EXPECT_EQ(label(s, "LBLSERIE1"), "Número de la Serie a Listar :");
    EXPECT_EQ(label(s, "titulo"), "Seleccione como listará la información");
    EXPECT_TRUE(option(s, "agrupar")->isChecked());
    EXPECT_FALSE(option(s, "sinagrupar")->isChecked());
    // "agrupar" is the option at opening, so its pair is free with neither box ticked, and the
    // other pair is disabled.
    EXPECT_EQ(boxes(s), "oo--");
    EXPECT_EQ(test::button(s, "imprimir")->text(), "Imprimir");
    EXPECT_EQ(test::button(s, "cancelar")->text(), "Salir");
    EXPECT_TRUE(t.messages.texts().isEmpty());
    test::click(s, "cancelar");
    // Closing must give the opener back, or the next round's check that opening disables it would
    // prove nothing.
    EXPECT_TRUE(opener.isEnabled());
  }
}

// The option pair and the two switch pairs, as a user clicks them.
TEST_F(ListingScreenTest, SwitchPairsAndOptionPair) {
  struct Case {
    QStringList clicks;
    QString after;
  };
  // Within a pair a second click moves the tick: "carrera" once gives "Xo--", twice gives "oX--",
  // so a pair once ticked keeps exactly one tick. Changing the option clears the ticks:
  // "alfabetico" ticked, then "agrupar" and "sinagrupar" again, ends at "--oo".
  const QList<Case> cases = {
      {{"carrera"}, "Xo--"},
      {{"carrera", "carrera"}, "oX--"},
      {{"fecha"}, "oX--"},
      {{"fecha", "fecha"}, "Xo--"},
      {{"fecha", "carrera"}, "Xo--"},
      {{"alfabetico"}, "oo--"},  // disabled under "Agrupar por"
      {{"carrera", "sinagrupar"}, "--oo"},
      {{"sinagrupar", "fechaemi"}, "--oX"},
      {{"sinagrupar", "fechaemi", "fechaemi"}, "--Xo"},
      {{"sinagrupar", "alfabetico", "agrupar"}, "oo--"},
      {{"sinagrupar", "alfabetico", "agrupar", "sinagrupar"}, "--oo"},
  };
  for (const Case& c : cases) {
    // A new screen for each case, so no tick carries over from the one before.
    Opened o(t.db(), &opener, Kind::Pending);
    for (const QString& name : c.clicks) test::clickOn(o.screen->findChild<QAbstractButton*>(name));
    EXPECT_EQ(boxes(o.screen), c.after) << c.clicks.join(", ").toStdString();
    // The expected string tells the option too: a leading "-" means the first pair is disabled,
    // which is the state under "sinagrupar".
    EXPECT_EQ(option(o.screen, "agrupar")->isChecked(), !c.after.startsWith("-"));
  }
}

// "Imprimir" tells each missing choice and each failed filter in turn, and
// shows the listing in the preview once everything is in order; the screen
// stays open for the next one.
TEST_F(ListingScreenTest, MessagesInOrderThenThePreview) {
  Opened o(t.db(), &opener, Kind::Printed);
  ListingScreen* s = o.screen;
  struct Step {
    std::function<void()> action;
    QString message;
    test::Box box;
  };
  // The steps share one screen, so each builds on the choices already made and their order
  // matters. In the third step the ordering is still missing as well, which shows that the dates
  // are checked before it. The mask accepts any non-blank character, so "3a" reaches the screen's
  // own date check.
  const QList<Step> steps = {
      {[] {}, "Debe seleccionar Forma de Agrupamiento", {64, "Tipo de listado"}},
      {[s] { test::clickOn(option(s, "sinagrupar")); }, "Debe seleccionar Ordenamiento", {64, "Tipo de Listado"}},
      {[s] { test::type(s, "DESDE1", "3a/02/2024"); },
       "La fecha de «Desde Fecha de Impresión» no es una fecha válida (dd/mm/aaaa).", test::kErrorBox},
      {[s] {
         test::type(s, "DESDE1", "");
         test::clickOn(test::box(s, "alfabetico"));
         test::type(s, "SERIE1", "2018");
       },
       "No hay Analíticos", {64, "Acceso a Información"}},
  };
  for (const Step& step : steps) {
    t.messages.clear();
    step.action();
    test::click(s, "imprimir");
    // Asserted, not just expected, because the next line reads the first recorded message.
    ASSERT_EQ(t.messages.texts(), QStringList{step.message});
    EXPECT_EQ(test::boxOf(t.messages.shown[0]), step.box) << step.message.toStdString();
    EXPECT_FALSE(s->preview());
  }

  t.messages.clear();
  // Only the series changes here; the ungrouped alphabetical order chosen in the steps still holds
  // and shows up in the printed title.
  test::type(s, "SERIE1", "2017");
  test::click(s, "imprimir");
  EXPECT_TRUE(t.messages.texts().isEmpty());
  ASSERT_TRUE(s->preview());
  EXPECT_TRUE(s->preview()->isVisible());
  EXPECT_TRUE(s->isVisible());
  // The preview's whole title, and no minimise button.
  EXPECT_EQ(s->preview()->windowTitle(), "Listado de Analíticos Impresos");
  EXPECT_FALSE(s->preview()->windowFlags() & Qt::WindowMinimizeButtonHint);
  // The window must be wider than its title text, or the title would be cut short.
  EXPECT_GT(s->preview()->width(), QFontMetrics(QApplication::font()).horizontalAdvance(s->preview()->windowTitle()));
  EXPECT_EQ(s->preview()->renderer().data().rowCount(), 3);

  // What the preview prints, here to a PDF.
  QTemporaryDir dir;
  const QString path = dir.filePath("listado.pdf");
  {
    // The printer lives only in this block, so it is gone and its file finished before the text is
    // read.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Raising the signal by hand makes the preview draw on this printer without a print dialog.
    Q_EMIT s->preview()->paintRequested(&printer);
  }
  // Text taken from a PDF may be broken by line ends and runs of blanks; simplified() turns them
  // into single blanks so that whole phrases can be found.
  const QString text = test::pdfText(path).simplified();
  EXPECT_TRUE(text.contains("Listado de Analíticos Impresos - Alfabético")) << text.toStdString();
  EXPECT_TRUE(text.contains("Fecha de impresión: todas - Serie: 2017")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total de planillas listadas: 3")) << text.toStdString();

  // The preview holds the screen until it is closed; the next listing
  // shows a preview of its own.
  s->preview()->close();  // its title bar's close box
  // The preview may go away only once events are handled, so the wait runs the event loop until
  // the screen no longer holds one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !s->preview(); }));
  // The series 2017 is still set, so the starting date 01/04/2024 narrows the same listing from
  // three rows to one.
  test::type(s, "DESDE1", "01042024");  // the mask puts the slashes
  test::click(s, "imprimir");
  ASSERT_TRUE(s->preview());
  EXPECT_EQ(s->preview()->renderer().data().rowCount(), 1);
  EXPECT_TRUE(s->preview());
}

// The preview shows the listing's first page as it is printed, drawn at the
// screen's resolution, and the count of its pages.
TEST_F(ListingScreenTest, ThePreviewShowsTheFirstPageAsPrinted) {
  Opened o(t.db(), &opener, Kind::Printed);
  ListingScreen* s = o.screen;
  test::clickOn(option(s, "sinagrupar"));
  test::clickOn(test::box(s, "alfabetico"));
  test::type(s, "SERIE1", "2017");
  test::click(s, "imprimir");
  ASSERT_TRUE(s->preview());
  ListingPreview* p = s->preview();
  EXPECT_EQ(p->renderer().pageCount(), 1);
  EXPECT_EQ(label(p, "paginas"), "1 de 1");
  // With a single page there is nowhere to move to, so all four page buttons are off.
  for (const char* name : {"primera", "anterior", "siguiente", "ultima"})
    EXPECT_FALSE(p->findChild<QPushButton*>(name)->isEnabled()) << name;
  const QImage shown = p->findChild<QLabel*>("hoja")->pixmap().toImage();
  // The picture is drawn at the screen's real pixel density: 96 dots per inch at a ratio of 2
  // would ask for 192. Any other resolution would give another size.
  QImage page = p->renderer().image(0, {}, p->logicalDpiX() * p->devicePixelRatioF());
  EXPECT_EQ(shown.size(), page.size());
  // QImage counts pictures of different formats as unequal, and going through a pixmap may change
  // the format, so both are brought to the same one first.
  EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == page.convertToFormat(QImage::Format_RGB32));

  // "Exportar" writes the listing into the PDF file named.
  QTemporaryDir dir;
  const QString path = dir.filePath("listado.pdf");
  // The file name has to be queued before the click, since it is asked for while the click is
  // being handled.
  t.messages.answerFile(path);
  test::input::clickAt(p->findChild<QPushButton*>("exportar"));
  EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join("\n").toStdString();
  const QString text = test::pdfText(path).simplified();
  EXPECT_TRUE(text.contains("Listado de Analíticos Impresos - Alfabético")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total de planillas listadas: 3")) << text.toStdString();
}

// The lack of a principal establishment is told at opening and not again on printing, where the
// listing simply comes out empty.
TEST_F(ListingScreenTest, WithoutPrincipalEstablishmentTellsOnceAndListsNothing) {
  t.db().exec("UPDATE establecimientos SET principal = 0");
  Opened o(t.db(), &opener, Kind::Pending);
  EXPECT_EQ(t.messages.texts(), QStringList{"Seleccione Establecimiento Principal"});
  EXPECT_EQ(test::boxOf(t.messages.shown[0]), test::kErrorBox);
  EXPECT_EQ(t.db().count("work.wprincipal"), 0);
  t.messages.clear();
  // A grouping must be chosen, or "imprimir" would stop at that message and never look for rows.
  test::clickOn(test::box(o.screen, "carrera"));
  test::click(o.screen, "imprimir");
  EXPECT_EQ(t.messages.texts(), QStringList{"No hay Analíticos"});
}
