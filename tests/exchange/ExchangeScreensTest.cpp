/*
 * Drives the export, Excel and import screens as a user would, through named buttons, typed
 * fields, ticks and keys, and checks what reaches the folders, the database and the screen.
 * Messages and file dialogs take their answers from the installation, where a test puts them
 * before the click that raises the question; what was shown is read back from the same place.
 * Opened builds and owns a screen for the length of a test. The import tests use two
 * installations: the set is written from one, then read and merged into the other, which starts
 * without an establishment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/ui/ExcelScreen.h"
#include "exchange/ui/ExportScreen.h"
#include "exchange/ui/ImportScreen.h"
#include "exchange/ExportList.h"
#include "widgets/StudentGrid.h"
#include "platform/ExcelWriter.h"
#include "store/Database.h"
#include "support/PartsInput.h"
#include "support/ScreenDriver.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// Shown on opening by the export and import screens when the installation has no principal
// establishment.
const char* kNoPrincipal = "Debe seleccionar Establecimiento Principal de Carga";

// Finds a button through its group, for the import screen, where two buttons are both named
// "Generar". The group must exist, since the second lookup goes through the result of the first.
QPushButton* inGroup(QWidget* s, const char* group, const char* name) {
  return s->findChild<QWidget*>(group)->findChild<QPushButton*>(name);
}

// Column 0 of the grid holds the ticks.
void tick(StudentGrid* g, int row, bool on) {
  test::tick(g, row, 0, on);
}

// Opens a screen and owns it until the end of the scope.
template <class Screen>
struct Opened {
  template <class... Args>
  explicit Opened(Args&&... args) : screen(new Screen(std::forward<Args>(args)...)) {
    // Closing must not delete the screen: tests still ask it for its state after "salir", and the
    // destructor below deletes it.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->open();
  }
  ~Opened() { delete screen; }
  Screen* operator->() const { return screen; }
  Screen* screen;
};

// Follows one export through the screen: the opener is disabled meanwhile, "Generar" is enabled
// just while a row is ticked, a "No" leaves disk and database untouched, and the accepted run
// writes and marks.
TEST(ExportScreen, GenerarWritesTheTickedTranscriptsAndMarksThem) {
  TempInstall install;
  ExchangeFixture fx(install);
  QWidget opener;
  Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forPrinting());
  EXPECT_EQ(s->windowTitle(), "Exportación para Impresión en otro Establecimiento");
  EXPECT_FALSE(opener.isEnabled());
  ASSERT_EQ(s->grid()->records()->rowCount(), 3);
  EXPECT_EQ(s->grid()->tickedRows(), 3);
  EXPECT_EQ(test::edit(s.screen, "SERIE1")->text(), "2016");
  EXPECT_TRUE(test::enabled(s.screen, "Generar"));
  test::click(s.screen, "Ninguno");
  EXPECT_FALSE(test::enabled(s.screen, "Generar"));
  tick(s->grid(), 2, true);
  EXPECT_TRUE(test::enabled(s.screen, "Generar"));

  install.messages.answer({box::AnswerNo});
  test::click(s.screen, "Generar");
  EXPECT_FALSE(QDir(install.install()).exists("Exportacion"));
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 0);

  // This time no answer is set and the export goes through. Two messages result: the question, and
  // the closing one with the folder.
  install.messages.clear();
  test::click(s.screen, "Generar");
  const QString folder = QDir::toNativeSeparators(install.install() + "/Exportacion/123456701/Para Imprimir");
  ASSERT_EQ(install.messages.shown.size(), 2);
  EXPECT_EQ(install.messages.shown[1].text, "En " + folder + QDir::separator() + exchange::SetKind::forPrinting().copied);
  EXPECT_EQ(install.messages.shown[1].title, "Exportación de Datos");
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 1);
  // Two transcripts are still unexported at this point, yet the grid is empty: the screen clears
  // its list after a run and does not list again.
  EXPECT_EQ(s->grid()->records()->rowCount(), 0);
  EXPECT_FALSE(test::enabled(s.screen, "Generar"));
  test::click(s.screen, "Todos");
  EXPECT_FALSE(test::enabled(s.screen, "Generar"));
  test::click(s.screen, "salir");
  EXPECT_TRUE(opener.isEnabled());
}

// More transcripts than the grid reads at a time. Scrolled to its end, the
// list shows every row once, in the order of the whole list; the ticks of
// rows never shown count, and "Generar" takes every ticked row, read or not.
TEST(ExportScreen, ALongListIsReadAsItIsScrolledAndGenerarTakesEveryTickedRow) {
  TempInstall install;
  ExchangeFixture fx(install);
  // Odd numbers get the accented surname and even ones ZARATE, so neighbours in the table lie far
  // apart in the list and its order can't be mistaken for insertion order. Documents run from 5000
  // to 5599; with the fixture's three transcripts that makes 603.
  for (int i = 0; i < 600; ++i)
    install.insert("alumnos", {{"cue", fx.kCue}, {"anexo", fx.kAnexo},
                               {"apellido", i % 2 ? QString("ÁLVAREZ %1").arg(i, 3, 10, QChar('0')) : QString("ZARATE %1").arg(i)},
                               {"tipodoc", 1}, {"documento", QString::number(5000 + i)}, {"carrera", 1}, {"cerrado", 1}});
  // The expected order, taken from ExportList in one go without a grid.
  QStringList whole;
  for (const Record& r : exchange::ExportList(install.db()).forPrinting(fx.kCue, fx.kAnexo))
    whole.append(r.text("documento"));
  ASSERT_EQ(whole.size(), 603);
  // The grid's column for the document; any click there gives the grid the keyboard without
  // touching a tick.
  const int documento = 4;
  {
    QWidget opener;
    Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forPrinting());
    StudentGrid* g = s->grid();
    EXPECT_LT(g->records()->rowCount(), 603);
    // Rows not yet read count as ticked: 603 although fewer are loaded.
    EXPECT_EQ(g->tickedRows(), 603);
    // Ctrl+End goes to the last row read, which makes the grid read on. The limit of 20 rounds
    // ends the loop if the grid stops reading, and the comparison below then fails.
    for (int tries = 0; tries < 20 && g->records()->rowCount() < 603; ++tries) {
      test::input::clickCell(g, 0, documento);
      test::input::key(Qt::Key_End, Qt::ControlModifier);
    }
    QStringList shown;
    for (int r = 0; r < g->records()->rowCount(); ++r) shown.append(g->records()->row(r).text("documento"));
    EXPECT_EQ(shown, whole);
  }
  // A new screen, since the one above has read the whole list by now. This one must start with a
  // part of it.
  QWidget opener;
  Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forPrinting());
  StudentGrid* g = s->grid();
  // The second row's tick cleared by the keyboard, the rest never shown.
  test::input::clickCell(g, 1, documento);
  // Home moves to the tick column of the row clicked and Space switches the tick, which leaves 603
  // - 1 = 602.
  test::input::key(Qt::Key_Home);
  test::input::key(Qt::Key_Space);
  EXPECT_EQ(g->tickedRows(), 602);
  // Guards the point of the test: if the grid had read everything by now, the export below would
  // say nothing about unread rows.
  ASSERT_LT(g->records()->rowCount(), 603);
  test::input::clickAt(test::button(s.screen, "Generar"));
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 602);
  // The one row left unmarked must be the second of the list, whose tick was cleared.
  EXPECT_EQ(install.db().count("alumnos", "exportado = 0 AND documento = ?", {whole[1]}), 1);
}

TEST(ExportScreen, TheAuthorityListsAgainForTheSeriesLeft) {
  TempInstall install;
  ExchangeFixture fx(install);
  QWidget opener;
  Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forAuthority());
  // Of the two printings on series 2016, form 5 is annulled, so form 6 alone lists its transcript.
  EXPECT_EQ(s->grid()->records()->rowCount(), 1);
  // A series typed and not left lists again before anything is written.
  test::type(s.screen, "SERIE1", "2017");
  // The click takes the focus from the series field, and the list for 2017 is empty. The export
  // must stop there and not use the rows shown for 2016.
  test::click(s.screen, "Generar");
  EXPECT_EQ(s->grid()->records()->rowCount(), 0);
  EXPECT_FALSE(test::enabled(s.screen, "Generar"));
  EXPECT_FALSE(QDir(install.install()).exists("Exportacion"));
  test::type(s.screen, "SERIE1", "2016");
  // Tab leaves the field, which is enough to list again.
  test::pressKey(Qt::Key_Tab);
  EXPECT_EQ(s->grid()->records()->rowCount(), 1);
  test::click(s.screen, "Generar");
  EXPECT_TRUE(QFileInfo::exists(install.install() + "/Exportacion/123456701/Organismo Superior/AOS_ALUMNOS.TXT"));
  // Unlike the set for printing, the one for the authority leaves the transcripts unmarked.
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 0);
}

TEST(ExportScreen, SalirAsksWhileThereIsSomethingToExport) {
  TempInstall install;
  ExchangeFixture fx(install);
  QWidget opener;
  Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forPrinting());
  // "No" to the question keeps the screen open.
  install.messages.answer({box::AnswerNo});
  test::click(s.screen, "salir");
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(install.messages.last(), " Sale y Pierde los Datos Ingresados ? ");
  // Without a tick nothing would be lost, so "salir" closes at once and asks nothing.
  test::click(s.screen, "Ninguno");
  install.messages.clear();
  test::click(s.screen, "salir");
  EXPECT_FALSE(s->isVisible());
  EXPECT_TRUE(install.messages.shown.isEmpty());
}

TEST(ExportScreen, WithoutAPrincipalEstablishmentNothingIsListed) {
  TempInstall install;
  // setUp() without the fixture: the tables are there, but no establishment is.
  install.setUp();
  QWidget opener;
  Opened<ExportScreen> s(install.db(), &opener, exchange::SetKind::forPrinting());
  EXPECT_EQ(install.messages.texts(), QStringList{kNoPrincipal});
  EXPECT_FALSE(test::enabled(s.screen, "Generar"));
}

// A set written by the fixture's installation, imported through the screen
// into a second one.
// Both names are asked before anything is written: Escape at either leaves no file.
TEST(ExcelScreen, GenerarWritesOnlyOnceBothNamesAreGiven) {
  TempInstall install;
  ExchangeFixture fx(install);
  QWidget opener;
  Opened<ExcelScreen> s(install.db(), &opener);
  EXPECT_EQ(s->windowTitle(), "Exportación a Planilla Excel");
  ASSERT_EQ(s->grid()->records()->rowCount(), 3);
  EXPECT_EQ(s->grid()->tickedRows(), 3);
  test::click(s.screen, "Ninguno");
  EXPECT_FALSE(test::enabled(s.screen, "generar"));
  tick(s->grid(), 1, true);
  ASSERT_TRUE(test::enabled(s.screen, "generar"));
  // Names are given without an extension; the export adds ".xls".
  const QString students = install.root() + "/Alumnos", lines = install.root() + "/Analiticos";
  // Without a drive C: the names the dialogs offer are in the documents
  // folder, here the home folder, which has none.
  const QString home = QDir::toNativeSeparators(QDir(install.root()).filePath("home") + "/");
  const QStringList bothDialogs{"Nombre del Archivo de Alumnos: | " + home + "Alumnos",
                                "Nombre del Archivo de Analíticos: | " + home + "Analiticos"};
  // What the user enters before Escape, and the dialogs that must have appeared by then.
  struct Case { QStringList names; QStringList dialogs; };
  // A dialog without an answer counts as Escape. With no name the first dialog ends the run, so
  // one is seen; with the students' name the second appears too and ends it there. In both cases
  // the button stays enabled for another try.
  for (const Case& c : {Case{{}, bothDialogs.mid(0, 1)}, Case{{students}, bothDialogs}}) {
    install.messages.clear();
    for (const QString& n : c.names) install.messages.answerFile(n);
    test::click(s.screen, "generar");
    EXPECT_EQ(install.messages.dialogs, c.dialogs);
    EXPECT_FALSE(QFile::exists(students + ".xls"));
    EXPECT_FALSE(QFile::exists(lines + ".xls"));
    EXPECT_TRUE(test::enabled(s.screen, "generar"));
  }
  install.messages.clear();
  install.messages.answerFile(students);
  install.messages.answerFile(lines);
  test::click(s.screen, "generar");
  EXPECT_TRUE(QFile::exists(students + ".xls"));
  EXPECT_TRUE(QFile::exists(lines + ".xls"));
  // Once both sheets are written the button goes off.
  EXPECT_FALSE(test::enabled(s.screen, "generar"));
  // Only the save question: nothing was split, so there is no closing message.
  ASSERT_EQ(install.messages.shown.size(), 1);
  EXPECT_EQ(install.messages.shown[0].type, box::YesNo);
}

// Holds a set written by source_ and an import screen open on target_, a second installation that
// was set up but has no rows of its own.
class ImportScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture can go at the end of SetUp(): its rows and the written folder belong to source_,
    // which lives as long as the test.
    ExchangeFixture fx(source_);
    folder_ = fx.writePrintSet();
    target_ = std::make_unique<TempInstall>();
    target_->setUp();
    screen_ = std::make_unique<Opened<ImportScreen>>(target_->db(), &opener_);
  }
  // The screen works on the target's database, so it goes first.
  void TearDown() override {
    screen_.reset();
    target_.reset();
  }
  ImportScreen* s() const { return screen_->screen; }
  bool generar() const { return s()->generarButton()->isEnabled(); }
  // Chooses the type, answers the folder dialog and presses the import button. typeChosen() is
  // called here directly after the choice, and the folder must be set before the click, which
  // opens the dialog.
  void read(const QString& type) {
    test::choose(s(), "wtipo", type);
    s()->typeChosen();
    target_->messages.answerFolder(folder_);
    test::clickOn(s()->importar());
  }

  // Keeps the written set on disk while folder_ is in use.
  TempInstall source_;
  QString folder_;
  QWidget opener_;
  std::unique_ptr<TempInstall> target_;
  std::unique_ptr<Opened<ImportScreen>> screen_;
};

// Takes the import from the opened screen to the merged rows, checking at each stage which buttons
// are enabled.
TEST_F(ImportScreenTest, AnAcceptedReadIsMergedByGenerar) {
  // The target has no principal establishment. The screen says so, but the import below still
  // works.
  EXPECT_EQ(target_->messages.texts(), QStringList{kNoPrincipal});
  EXPECT_EQ(inGroup(s(), "importacion", "Generar"), s()->importar());
  EXPECT_EQ(inGroup(s(), "Generacion", "Generar"), s()->generarButton());
  for (const char* b : {"Todos", "Ninguno", "errores"}) EXPECT_FALSE(test::enabled(s(), b)) << b;
  EXPECT_FALSE(s()->importar()->isEnabled());
  EXPECT_FALSE(generar());
  test::choose(s(), "wtipo", "Para Imprimir");
  s()->typeChosen();
  EXPECT_TRUE(s()->importar()->isEnabled());
  // Back on the prompt entry no type is chosen, and the import button must go off again.
  test::choose(s(), "wtipo", "Seleccione Tipo");
  s()->typeChosen();
  EXPECT_FALSE(s()->importar()->isEnabled());

  // Drops the message from opening, so that the empty list checked next speaks for the read alone.
  target_->messages.clear();
  read("Para Imprimir");
  EXPECT_TRUE(target_->messages.shown.isEmpty()) << target_->messages.last().toStdString();
  EXPECT_EQ(target_->messages.dialogs, QStringList{"Selecciona la Carpeta | " + target_->install() + " | Archivos de Reguardo"});
  EXPECT_EQ(s()->grid()->tickedRows(), 3);
  // The documents are shown as typed, without thousands separators.
  QStringList documents;
  const auto* model = s()->grid()->records();
  // Column 6 is the document. Of the three values, "1234" is the one long enough to get a
  // separator.
  for (int r = 0; r < model->rowCount(); ++r) documents.append(model->index(r, 6).data().toString());
  EXPECT_TRUE(documents.contains("1234")) << documents.join(' ').toStdString();
  EXPECT_FALSE(documents.join(' ').contains(',')) << documents.join(' ').toStdString();
  EXPECT_TRUE(documents.contains("123")) << documents.join(' ').toStdString();
  EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "Documento");
  EXPECT_TRUE(generar());
  test::click(s(), "Ninguno");
  EXPECT_FALSE(generar());
  tick(s()->grid(), 0, true);
  EXPECT_TRUE(generar());
  test::click(s(), "Todos");
  test::clickOn(s()->generarButton());
  // Compares the first 47 characters, up to and including the blank after "archivos"; the rest of
  // the text is left open.
  EXPECT_EQ(target_->messages.last().left(47), "Se ha importado la información de los archivos ");
  EXPECT_EQ(target_->messages.shown.last().title, "Importación de Datos");
  EXPECT_EQ(target_->db().count("alumnos"), 3);
  // After the merge the screen is back at its start: no rows, no type chosen and both "Generar"
  // buttons off.
  EXPECT_EQ(s()->grid()->records()->rowCount(), 0);
  EXPECT_EQ(test::list(s(), "wtipo")->currentIndex(), -1);
  EXPECT_FALSE(s()->importar()->isEnabled());
  EXPECT_FALSE(generar());
}

TEST_F(ImportScreenTest, AMissingFileIsToldAndNothingIsRead) {
  // The folder holds a set for printing, whose names begin with PIM_. The type chosen here looks
  // for other names, so the students' file, first in order, is the one reported.
  read("Para Organismo Superior");
  EXPECT_EQ(target_->messages.last(), "Falta Archivo de Alumnos");
  EXPECT_EQ(s()->grid()->records()->rowCount(), 0);
  EXPECT_FALSE(generar());
}

TEST_F(ImportScreenTest, ARefusedReadOffersItsErrorsAndMergesNothing) {
  // An accepted read comes first, so that the refused one has an enabled button to switch off.
  read("Para Imprimir");
  ASSERT_TRUE(generar());
  QFile printings(QDir(folder_).filePath("PIM_IMPRESIONES.TXT"));
  ASSERT_TRUE(printings.open(QIODevice::ReadWrite));
  // Overwrites one byte within the first line. The length stays the same, so it is the control sum
  // that no longer matches.
  printings.seek(100);
  printings.write("X");
  printings.close();
  read("Para Imprimir");
  EXPECT_EQ(target_->messages.last(), "Se han detectado errores en la validación de la información");
  // The students are still listed although a printing was refused.
  EXPECT_EQ(s()->grid()->records()->rowCount(), 3);
  EXPECT_FALSE(s()->importar()->isEnabled());
  EXPECT_TRUE(test::enabled(s(), "errores"));
  // An earlier accepted read does not let this one be merged.
  EXPECT_FALSE(generar());
  // Changing a tick makes the screen decide again about "Generar"; the refusal must outweigh the
  // ticked rows.
  tick(s()->grid(), 0, false);
  tick(s()->grid(), 0, true);
  EXPECT_FALSE(generar());

  target_->messages.clear();
  test::click(s(), "errores");  // Escape at the first dialog
  EXPECT_EQ(target_->messages.dialogs,
            QStringList{"Nombre del Archivo de Errores de Impresiones: | " +
                        QDir::toNativeSeparators(QDir(target_->root()).filePath("home/ERRORES_IMPRESIONES"))});
  const QString sheet = target_->root() + "/ERRORES_IMPRESIONES";
  // The one rejected printing fits in a single sheet, so no "_2" appears and nothing is announced.
  target_->messages.answerFile(sheet);
  test::click(s(), "errores");
  EXPECT_TRUE(QFileInfo::exists(sheet + ".xls"));
  EXPECT_FALSE(QFileInfo::exists(sheet + "_2.xls"));
  EXPECT_EQ(target_->messages.shown.size(), 0) << "one sheet: no message";
  EXPECT_EQ(target_->db().count("alumnos"), 0);

  // More rejected rows than a worksheet holds go on in a numbered file, and
  // the user is told every file.
  target_->db().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO work.werrorimpres (cue, anexo, papelnumer, motivo) SELECT '0100001', '00', i, 'x' "
                     "FROM n",
                     {excel::kMaxRecords});
  target_->messages.clear();
  target_->messages.answerFile(sheet);
  test::click(s(), "errores");
  ASSERT_EQ(target_->messages.shown.size(), 1);
  EXPECT_EQ(target_->messages.last(), "Las planillas de errores no caben en una hoja; se escribieron en:\n" + sheet +
                                          ".xls\n" + sheet + "_2.xls");
  EXPECT_EQ(target_->messages.shown[0].title, "Importación de Datos");
}

}  // namespace
