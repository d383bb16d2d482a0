/*
 * Drives the certificate viewer as a user would: opening pages, printing, exporting, paging and
 * zooming. Print jobs are redirected to PDF files in a temporary install, and those files are read
 * back to check text, position and page count. The fixture's message recorder collects what the
 * viewer tells the user and supplies answers to file dialogs, so tests that loop over cases clear
 * it before each one. The last test checks the zoom arithmetic without a window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>

#include "support/ScreenDriver.h"
#include <QTimer>
#include <optional>

#include <signal.h>
#include <sys/resource.h>

#include "CertificateSample.h"
#include "printing/ReportChoice.h"
#include "printing/ReportFolder.h"
#include "printing/ViewerZoom.h"
#include "printing/ui/CertificateViewer.h"
#include "support/OpenWindows.h"
#include "support/Readers.h"
#include "support/Refusals.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

// One word on a known spot of an A4 sheet, one row a page: what shows where
// the margins move things and how many pages the controls step through.
const QByteArray kMarkLayout =
    "report 1\nunit mm\npage 210 297\nband detail 200\nfield 20 30 80 6 NOMBRE\n";

// Builds a single column, NOMBRE, with one row per word. The 200 mm band of kMarkLayout fits only
// once on a 297 mm sheet, so three words give three pages.
report::ReportData marks(const QStringList& words) {
  QList<QVariantList> rows;
  for (const QString& w : words) rows.append({w});
  return report::ReportData({"NOMBRE"}, rows);
}

// Gives each test its own temporary install and a clean start: no chooser, no viewer and no
// pending deletion is carried over from the test before.
class CertificateViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { reportfolder::install(); }
  // The chooser is static and its lambda holds a pointer to this fixture, so it must be dropped
  // before the fixture goes. Viewers still open, for instance after a failed ASSERT, are closed
  // next, and the deferred deletions are then delivered by hand because no event loop runs here.
  void TearDown() override {
    CertificateViewer::setPrinterChooser({});
    for (auto* v : test::openWindows<CertificateViewer>()) v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString writeLayout(const QString& name, const QByteArray& text) {
    const QString path = QDir(machine.root()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
  }
  // Writes the mark layout afresh into the temporary root, apart from the layouts that
  // reportfolder::path() finds, so the page depends on nothing but kMarkLayout and the words
  // given.
  ViewerPage markPage(const QStringList& words = {"MARCA"}) {
    ViewerPage page;
    page.reportPath = writeLayout("Analitico1.rpt", kMarkLayout);
    page.data = marks(words);
    return page;
  }
  // Uses an installed layout with sample data: two years of 5 subject lines, and onPageOne at 10,
  // so all of the lines belong to page 1.
  ViewerPage certificatePage(const QString& file, int page) {
    test::CertificateSample sample;
    sample.facts = test::sampleFacts();
    sample.linesPerYear = {5, 5};
    sample.onPageOne = 10;
    ViewerPage p;
    p.reportPath = reportfolder::path(file);
    p.data = sample.set(page).data();
    return p;
  }
  // The next print goes to this PDF, as if the dialog were accepted (or not).
  QString printTo(const QString& name, bool accept = true) {
    // Must be called before the print it is meant for, and stays in force until the next call or
    // TearDown. The path is captured by value because the lambda outlives this function; the
    // output is set even when the answer is a refusal, so a print that ignored the refusal would
    // leave a file to be noticed.
    const QString pdf = QDir(machine.root()).filePath(name);
    CertificateViewer::setPrinterChooser([pdf, accept, this](QPrinter& printer) {
      ++chooserCalls;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return accept;
    });
    return pdf;
  }

  test::TempInstall machine;
  int chooserCalls = 0;
};

// Turns line breaks and runs of blanks into single spaces, so that a name can be found in
// extracted PDF text however the reader spaced it.
QString collapsed(const QString& s) { return QString(s).replace(QRegularExpression("\\s+"), " ").trimmed(); }

}  // namespace

TEST_F(CertificateViewerTest, RefusesAMissingOrUnreadableLayoutAndOpensNothing) {
  // Stands for the printing screen; a refused open must leave it enabled, or the user would be
  // locked out with no viewer to close.
  QWidget screen;
  const QString missing = reportfolder::path("Analitico9.rpt");
  struct Case {
    QString path;
    report::ReportData data;
    QString message;
    test::Box box;
  };
  // The first layout does not exist, the second has a page line with only one measure, and the
  // third is sound but asks for NOMBRE while the data offers only OTRA. The missing file has a box
  // of its own; the other two share the common error box and name what is at fault.
  const QList<Case> cases = {
      {missing, marks({"X"}), "Report file missing " + missing, {0, "QVR"}},
      {writeLayout("roto.rpt", "report 1\npage 210\n"), marks({"X"}), "roto.rpt", test::kErrorBox},
      // A layout that reads a column the page's rows lack draws nothing.
      {writeLayout("otro.rpt", kMarkLayout), report::ReportData({"OTRA"}, {{"X"}}), "NOMBRE", test::kErrorBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    machine.messages.clear();
    ViewerPage page;
    page.reportPath = c.path;
    page.data = c.data;
    EXPECT_EQ(CertificateViewer::open(page, machine.messages, &screen), nullptr);
    ASSERT_EQ(machine.messages.shown.size(), 1);
    EXPECT_TRUE(machine.messages.last().contains(c.message)) << machine.messages.last().toStdString();
    EXPECT_EQ(test::boxOf(machine.messages.shown[0]), c.box);
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(test::openWindow<CertificateViewer>(), nullptr);
  }
}

// Each installed layout opens in a maximised window captioned with its
// page, over a printing screen that stays disabled until the window closes.
TEST_F(CertificateViewerTest, OpensEveryLayoutCaptionedWithItsPageAndFreesTheScreenOnClose) {
  QWidget screen;
  for (const QString& file : reportchoice::all()) {
    SCOPED_TRACE(file.toStdString());
    // section() counts from 0, so this takes the third word of the page text as the page number,
    // which the caption must then repeat.
    const int number = reportchoice::pageText(file).section(' ', 2, 2).toInt();
    // A QPointer turns null when its object is deleted, which is how the end of the loop can tell
    // that closing also freed the window.
    QPointer<CertificateViewer> viewer =
        CertificateViewer::open(certificatePage(file, number), machine.messages, &screen);
    ASSERT_NE(viewer, nullptr);
    // The streamed text is evaluated only when the check fails, so last() is not called on an
    // empty list.
    EXPECT_TRUE(machine.messages.shown.isEmpty()) << machine.messages.last().toStdString();
    EXPECT_EQ(viewer->windowTitle(), QString("CRviewer -  Hoja %1 de Analíticos").arg(number));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isMaximized());
    // The printing screen stays on top; the viewer must not open hidden under it.
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(screen.isEnabled());
    EXPECT_EQ(viewer->pageCount(), 1);
    EXPECT_EQ(viewer->findChild<QLabel*>("paginas")->text(), "1 de 1");
    // Setting CALDRIMO_SAMPLE_DIR keeps the window as a picture, to look at.
    if (const QString dir = qEnvironmentVariable("CALDRIMO_SAMPLE_DIR"); !dir.isEmpty() && number == 1) {
      QDir().mkpath(dir);
      viewer->grab().save(QDir(dir).filePath("viewer-" + QString(file).replace(".rpt", ".png")));
      // The first picture shows the zoom the viewer opens with; this switches to the whole page
      // for the second one.
      viewer->findChild<QComboBox*>("zoom")->setCurrentText("Página completa");
      viewer->grab().save(QDir(dir).filePath("viewer-entera-" + QString(file).replace(".rpt", ".png")));
    }
    int closed = 0;
    QObject::connect(viewer.data(), &CertificateViewer::closed, [&closed] { ++closed; });
    viewer->close();
    // A deletion asked for with deleteLater() waits for the event loop, so it is delivered here
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(screen.isEnabled());
  }
}

TEST_F(CertificateViewerTest, MarginsInTwipsMoveThePrintedPage) {
  struct Case {
    double topCm, leftCm, topTwips, leftTwips;
  };
  // One centimetre is 1440 / 2.54 = 566.93 twips, so 3.8 cm gives 2154.33 and 0.8 cm gives 453.54.
  // The second and third rows swap the two values, which would expose top and left being mixed up.
  const QList<Case> cases = {{0, 0, 0, 0},
                             {3.8, 0.8, 2154.33, 453.54},
                             {0.8, 3.8, 453.54, 2154.33},
                             {5.6, 1.9, 3174.80, 1077.17}};
  ViewerPage page = markPage();
  // Printed with the default margins as the origin. Comparing later prints with it measures only
  // the shift, whatever the font or the field's place adds; the 0, 0 case also requires the
  // defaults to shift nothing.
  CertificateViewer* plain = CertificateViewer::open(page, machine.messages, nullptr);
  ASSERT_NE(plain, nullptr);
  const QString origin = printTo("origin.pdf");
  plain->print();
  plain->close();
  const QList<test::PdfWord> at = test::pdfWords(origin);
  ASSERT_EQ(at.size(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.topCm).arg(c.leftCm).toStdString());
    page.topCm = c.topCm;
    page.leftCm = c.leftCm;
    CertificateViewer* viewer = CertificateViewer::open(page, machine.messages, nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NEAR(viewer->margins().topTwips, c.topTwips, 0.005);
    EXPECT_NEAR(viewer->margins().leftTwips, c.leftTwips, 0.005);
    const QString pdf = printTo("moved.pdf");
    viewer->print();
    viewer->close();
    const QList<test::PdfWord> moved = test::pdfWords(pdf);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].text, "MARCA");
    // PDF positions are in points and a point is 20 twips: a left margin of 453.54 twips must move
    // the word by 22.68 points.
    EXPECT_NEAR(moved[0].x - at[0].x, c.leftTwips / 20, 0.2);
    EXPECT_NEAR(moved[0].y - at[0].y, c.topTwips / 20, 0.2);
  }
}

// The printing screen's recording runs once the dialog is accepted and
// before anything reaches the printer; a cancelled dialog records nothing,
// a refused recording prints nothing and is told, and so is a printer that
// could not take the page.
TEST_F(CertificateViewerTest, PrintAsksTheRecordingBetweenDialogAndPrinter) {
  struct Case {
    QString file;
    bool accept;
    QString refusal;
    int recordings;
    bool printed;
    QString message;
  };
  const QString refusal = "La Planilla ya está registrada";
  // In the last case the folder "falta" does not exist, so the printer fails after the dialog and
  // the recording have both gone through: one recording, no file and a message.
  const QList<Case> cases = {{"aceptada.pdf", true, "", 1, true, ""},
                             {"cancelada.pdf", false, "", 0, false, ""},
                             {"rechazada.pdf", true, refusal, 1, false, refusal},
                             {"falta/hoja.pdf", true, "", 1, false, "No se pudo imprimir la hoja en la impresora elegida."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    machine.messages.clear();
    ViewerPage page = certificatePage("Analitico1.rpt", 1);
    const QString pdf = printTo(c.file, c.accept);
    int recordings = 0;
    bool outputBefore = false;
    // The callback holds references to this pass's locals, so the viewer is closed before the pass
    // ends. It looks for the PDF at the moment of recording, which proves the order and not just
    // that both steps took place.
    page.beforePrint = [&] {
      ++recordings;
      outputBefore = QFile::exists(pdf);
      // An empty text has to count as no refusal, since the first case goes on to print.
      return test::errorBox(c.refusal);
    };
    CertificateViewer* viewer = CertificateViewer::open(page, machine.messages, nullptr);
    ASSERT_NE(viewer, nullptr);
    test::clickOn(viewer->findChild<QPushButton*>("imprimir"));
    EXPECT_EQ(recordings, c.recordings);
    EXPECT_FALSE(outputBefore);
    EXPECT_EQ(QFile::exists(pdf), c.printed);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(machine.messages.shown.isEmpty()) << machine.messages.last().toStdString();
    } else {
      ASSERT_EQ(machine.messages.shown.size(), 1);
      EXPECT_EQ(machine.messages.last(), c.message);
      EXPECT_EQ(test::boxOf(machine.messages.shown[0]), test::kErrorBox);
    }
    if (c.printed) {
      EXPECT_EQ(test::pdfPages(pdf).size(), 1);
      EXPECT_TRUE(collapsed(test::pdfText(pdf)).contains("MUÑOZ ANA MARÍA"));
    }
    viewer->close();
  }
  // The dialog comes up once per case, the cancelled and refused ones included.
  EXPECT_EQ(chooserCalls, cases.size());
}

// Without the test seam the print button asks Qt's print dialog, which
// offers no page range (every page goes); cancelling it records nothing.
TEST_F(CertificateViewerTest, PrintDialogCancelledRecordsNothing) {
  ViewerPage page = markPage();
  int recordings = 0;
  page.beforePrint = [&recordings] {
    ++recordings;
    return Refusal();
  };
  CertificateViewer* viewer = CertificateViewer::open(page, machine.messages, nullptr);
  ASSERT_NE(viewer, nullptr);
  // The range flag starts as true, the wrong answer, so the test cannot pass on it unless the
  // dialog was really inspected.
  bool asked = false, range = true;
  // print() blocks while the dialog is open, so the answer has to be queued first; the timer then
  // fires inside the dialog's own event loop, reads the option and rejects.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      asked = true;
      range = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
      dialog->reject();
    }
  });
  viewer->print();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(range);
  EXPECT_EQ(recordings, 0);
  EXPECT_TRUE(machine.messages.shown.isEmpty());
}

// Only a page that may leave as a file is exported; the file is the page as
// it prints, read back by an independent reader.
TEST_F(CertificateViewerTest, ExportsAPdfOnlyWhereAllowed) {
  // Has no suffix on purpose: the checks below look for "hoja.pdf", so the viewer must add the
  // extension to the name it is given.
  const QString pdf = QDir(machine.root()).filePath("hoja");
  struct Case {
    bool allowed;
    QString answer;
    bool written;
  };
  // Covers a page that may not be exported, one whose file dialog is answered with no name, and
  // one exported to a given name; only the last may leave a file.
  const QList<Case> cases = {{false, pdf, false}, {true, "", false}, {true, pdf, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 '%2'").arg(c.allowed).arg(c.answer).toStdString());
    machine.messages.clear();
    QFile::remove(pdf + ".pdf");
    ViewerPage page = markPage({"EXPORTADA"});
    page.topCm = 1;
    page.exportAllowed = c.allowed;
    CertificateViewer* viewer = CertificateViewer::open(page, machine.messages, nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->findChild<QPushButton*>("exportar")->isEnabled(), c.allowed);
    if (c.allowed) machine.messages.answerFile(c.answer);
    // Called directly and not through the button, so a forbidden page must be refused by the
    // method too, without even asking for a file name.
    viewer->exportPdf();
    EXPECT_EQ(machine.messages.dialogs.size(), c.allowed ? 1 : 0);
    EXPECT_EQ(QFile::exists(pdf + ".pdf"), c.written);
    if (c.written) {
      const QList<test::PdfWord> words = test::pdfWords(pdf + ".pdf");
      ASSERT_EQ(words.size(), 1);
      EXPECT_EQ(words[0].text, "EXPORTADA");
      // Placed on the sheet as the printer places it, margins included.
      const QString printed = printTo("impresa.pdf");
      viewer->print();
      const QList<test::PdfWord> onPaper = test::pdfWords(printed);
      ASSERT_EQ(onPaper.size(), 1);
      EXPECT_NEAR(words[0].x, onPaper[0].x, 0.2);
      EXPECT_NEAR(words[0].y, onPaper[0].y, 0.2);
      // The 1 cm margin is 28.35 points and the field's 30 mm offset is 85.04, so the word must
      // lie more than 113.39 points down. This would catch a margin missing from both the export
      // and the print, which the comparison above cannot.
      EXPECT_GT(words[0].y, 1 / 2.54 * 72 + 30 / 25.4 * 72);
      const QList<QSizeF> sheets = test::pdfPages(pdf + ".pdf");
      ASSERT_EQ(sheets.size(), 1);
      // An A4 sheet of 210 by 297 mm is about 595.3 by 841.9 points.
      EXPECT_NEAR(sheets[0].width(), 210 / 25.4 * 72, 1);
      EXPECT_NEAR(sheets[0].height(), 297 / 25.4 * 72, 1);
    }
    EXPECT_TRUE(machine.messages.shown.isEmpty());
    viewer->close();
  }
}

// A file size limit for the while, as a full disk: a write past it fails
// (EFBIG) instead of ending the program.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
  // process. Only the soft limit is lowered; the hard one keeps its old value, since a process
  // without privileges could not raise it again.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit first and the signal handling last, so there is no moment when the low
  // limit is in force with the default action.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldSignal_);
  }
  // A copy would restore the old settings a second time, possibly while another limit is still
  // meant to hold.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

// An export that cannot be written whole says so, naming the file, and
// leaves an earlier file of that name as it was, with no half-written file
// beside it.
TEST_F(CertificateViewerTest, AFailedExportKeepsTheEarlierFileAndSaysSo) {
  // A folder of its own, so that listing it later shows the export and anything left beside it,
  // and nothing else.
  const QString folder = QDir(machine.root()).filePath("hojas");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString pdf = QDir(folder).filePath("hoja.pdf");
  CertificateViewer* viewer = CertificateViewer::open(certificatePage("Analitico1.rpt", 1), machine.messages, nullptr);
  ASSERT_NE(viewer, nullptr);
  // The first export runs without a fault and produces the earlier file that each failing export
  // must leave untouched.
  machine.messages.answerFile(pdf);
  viewer->exportPdf();
  ASSERT_TRUE(machine.messages.shown.isEmpty()) << machine.messages.last().toStdString();
  QFile earlierFile(pdf);
  ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
  const QByteArray earlier = earlierFile.readAll();
  earlierFile.close();
  // Half of more than 4096 bytes leaves room for at least 2048, so the first fault strikes with
  // part of the file already allowed out and not at the very start.
  ASSERT_GT(earlier.size(), 4096);

  struct Case {
    const char* fault;
    QString name;
    rlim_t limit;  // 0: none
  };
  // Zero is taken to mean no limit, so the full disk is given as 1 byte. The last case needs no
  // limit: its folder is missing, and the earlier file is still compared afterwards.
  const QList<Case> cases{
      {"a disk that fills up halfway", pdf, rlim_t(earlier.size() / 2)},
      {"a disk with no room at all", pdf, 1},
      {"a folder that does not exist", QDir(folder).filePath("falta/hoja.pdf"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    machine.messages.clear();
    machine.messages.answerFile(c.name);
    {
      // The limit holds for the whole process, so it lives only in this inner block and is lifted
      // before the checks run. The optional stays empty when the case sets no limit.
      std::optional<FileSizeLimit> limit;
      if (c.limit) limit.emplace(c.limit);
      viewer->exportPdf();
    }
    ASSERT_EQ(machine.messages.shown.size(), 1);
    // The file by its name, then the reason in words.
    EXPECT_TRUE(machine.messages.last().startsWith("No se puede escribir el archivo " +
                                                   QDir::toNativeSeparators(c.name) + ": "))
        << machine.messages.last().toStdString();
    EXPECT_EQ(machine.messages.shown[0].type, box::Warning);
    // Compared byte for byte after each fault, so both a truncated file and a rewritten one would
    // show.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"hoja.pdf"});
  }
  viewer->close();
}

TEST_F(CertificateViewerTest, PageControlsStepThroughTheLayoutsPages) {
  CertificateViewer* viewer = CertificateViewer::open(markPage({"UNO", "DOS", "TRES"}), machine.messages, nullptr);
  ASSERT_NE(viewer, nullptr);
  auto* label = viewer->findChild<QLabel*>("paginas");
  auto press = [&](const char* name) { test::clickOn(viewer->findChild<QPushButton*>(name)); };
  auto enabled = [&](const char* name) { return viewer->findChild<QPushButton*>(name)->isEnabled(); };
  struct Step {
    const char* button;
    QString shown;
    bool back, forward;
  };
  // The steps build on one another, 1, 2, 3, 2, 1, so their order matters. The first has no button
  // and checks the state on opening. Both backward buttons must be off on the first page and both
  // forward ones on the last.
  const QList<Step> steps = {{nullptr, "1 de 3", false, true},  {"siguiente", "2 de 3", true, true},
                             {"ultima", "3 de 3", true, false}, {"anterior", "2 de 3", true, true},
                             {"primera", "1 de 3", false, true}};
  for (const Step& s : steps) {
    if (s.button) press(s.button);
    SCOPED_TRACE(s.shown.toStdString());
    EXPECT_EQ(label->text(), s.shown);
    EXPECT_EQ(enabled("primera"), s.back);
    EXPECT_EQ(enabled("anterior"), s.back);
    EXPECT_EQ(enabled("siguiente"), s.forward);
    EXPECT_EQ(enabled("ultima"), s.forward);
  }
  // Printing sends every page, whichever one is shown.
  const QString pdf = printTo("todas.pdf");
  viewer->print();
  QStringList words;
  for (const test::PdfWord& w : test::pdfWords(pdf)) words.append(w.text);
  EXPECT_EQ(words, (QStringList{"UNO", "DOS", "TRES"}));
}

TEST_F(CertificateViewerTest, ZoomDrawsTheShownPageAtItsScale) {
  CertificateViewer* viewer = CertificateViewer::open(markPage(), machine.messages, nullptr);
  ASSERT_NE(viewer, nullptr);
  auto* zoom = viewer->findChild<QComboBox*>("zoom");
  auto* sheet = viewer->findChild<QLabel*>("hoja");
  EXPECT_EQ(zoom->currentText(), "100%");
  // The width of the paper in screen pixels at 100%: at 96 dots per inch, 210 mm is about 794
  // pixels.
  const double paperWidth = 210 / 25.4 * viewer->logicalDpiX();
  const QList<viewerzoom::Choice> choices = viewerzoom::choices();
  for (int i = 0; i < choices.size(); ++i) {
    SCOPED_TRACE(choices[i].text.toStdString());
    test::chooseIn(zoom, choices[i].text);
    // The size is taken without the device pixel ratio, so the comparison also holds on
    // high-density screens. The tolerance of 2 pixels leaves room for rounding to whole pixels.
    const QSizeF shown = sheet->pixmap().deviceIndependentSize();
    EXPECT_NEAR(shown.width(), paperWidth * viewer->zoomScale(), 2);
    // A fitted page fits the window's view of it.
    const QSize view = viewer->findChild<QWidget*>("CRViewer1")->size();
    switch (choices[i].mode) {
      case viewerzoom::Mode::Percent:
        EXPECT_DOUBLE_EQ(viewer->zoomScale(), choices[i].percent / 100.0);
        break;
      case viewerzoom::Mode::WholePage:
        EXPECT_LE(shown.height(), view.height());
        // A whole page must fit in width as well as height, so it goes on to the width checks.
        [[fallthrough]];
      case viewerzoom::Mode::FitWidth:
        EXPECT_LE(shown.width(), view.width());
        // A lower bound too, because a page shrunk to almost nothing would also fit the view.
        EXPECT_GT(shown.width(), view.width() / 3);
        break;
    }
  }
}

TEST_F(CertificateViewerTest, ControlAndTheWheelStepTheZoom) {
  CertificateViewer* viewer = CertificateViewer::open(markPage(), machine.messages, nullptr);
  ASSERT_NE(viewer, nullptr);
  // A scroll area gets its wheel events through its viewport, so they are sent there and not to
  // the area itself.
  QWidget* view = viewer->findChild<QScrollArea*>("CRViewer1")->viewport();
  auto wheel = [&](int delta, Qt::KeyboardModifiers keys) { test::wheelAt(view, {50, 50}, delta, keys); };
  auto* zoom = viewer->findChild<QComboBox*>("zoom");
  // A delta of 120 is one notch of an ordinary wheel. One notch up goes from 100% to 125%, and the
  // two down that follow pass through 100% to 75%.
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(zoom->currentText(), "125%");
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 1.25);
  wheel(-120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(zoom->currentText(), "75%");
  // Without Ctrl the wheel scrolls the page and leaves the zoom alone.
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(zoom->currentText(), "75%");
}

TEST(ViewerZoom, ScaleOfEachKindOfChoice) {
  using viewerzoom::Mode;
  const QSizeF page(800, 1200);
  struct Case {
    viewerzoom::Choice choice;
    QSizeF view;
    double scale;
  };
  // With a page of 800 by 1200, fitting the width of a 400 by 300 view gives 400 / 800 = 0.5. The
  // whole page takes the smaller ratio: 300 / 1200 = 0.25 there, and 1600 / 800 = 2 against 6000 /
  // 1200 = 5 in the tall view. A percentage ignores the view, and an empty view yields 0.1 and not
  // zero.
  const QList<Case> cases = {{{"", Mode::Percent, 150}, {100, 100}, 1.5},
                             {{"", Mode::FitWidth, 0}, {400, 300}, 0.5},
                             {{"", Mode::WholePage, 0}, {400, 300}, 0.25},
                             {{"", Mode::WholePage, 0}, {1600, 6000}, 2.0},
                             {{"", Mode::FitWidth, 0}, {0, 0}, 0.1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(viewerzoom::scale(c.choice, page, c.view), c.scale);
  EXPECT_EQ(viewerzoom::choices()[viewerzoom::normalIndex()].text, "100%");

  // One step of the wheel from whatever is shown, fitted scales included.
  const QList<std::tuple<double, int, QString>> steps = {
      {1.0, 1, "125%"}, {1.0, -1, "75%"},  {0.87, 1, "100%"}, {0.87, -1, "75%"},
      {4.0, 1, "400%"}, {0.25, -1, "25%"}, {0.1, 1, "25%"},   {5.0, -1, "400%"}};
  // A scale between two choices goes to the nearest one in the direction of the step: 0.87 goes up
  // to 100% or down to 75%. At the ends it stays put, as 400% does going up, and a scale outside
  // the list comes back to its edge: 0.1 up gives 25%, 5.0 down gives 400%.
  for (const auto& [scale, direction, shown] : steps)
    EXPECT_EQ(viewerzoom::choices()[viewerzoom::stepped(scale, direction)].text, shown) << scale << " " << direction;
}
