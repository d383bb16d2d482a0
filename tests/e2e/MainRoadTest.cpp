/*
 * Drives one temporary installation through the real windows, from an empty database to a
 * transcript that is entered, closed, found, reopened, exported, imported elsewhere, backed up and
 * restored, or else printed and listed. Both tests are built from the step helpers of one fixture,
 * which click and type as a user does and then compare the scripted messages and the stored rows.
 * The database in `m` carries the state from step to step: each helper relies on what earlier ones
 * stored, above all establishment 1234567/00, program 1 and document 30456789. The steps therefore
 * cannot be reordered freely. A failed ASSERT leaves only the helper it stands in, so the steps
 * after it still run and may fail as a result.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "app/ui/MainWindow.h"
#include "widgets/TaskScreen.h"
#include "backup/ui/BackupScreen.h"
#include "backup/ui/RestoreScreen.h"
#include "catalogues/ui/CatalogueEditor.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "exchange/SetKind.h"
#include "exchange/ui/ExportScreen.h"
#include "exchange/ui/ImportScreen.h"
#include "widgets/StudentGrid.h"
#include "platform/Paths.h"
#include "listings/ui/ListingPreview.h"
#include "listings/ui/ListingScreen.h"
#include "platform/ReportRenderer.h"
#include "plans/ui/ProgramEditor.h"
#include "printing/ReportFolder.h"
#include "printing/ui/CertificateViewer.h"
#include "printing/ui/PrintingScreen.h"
#include "support/EstablishmentDriver.h"
#include "support/GridDriver.h"
#include "support/OpenWindows.h"
#include "support/Readers.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"
#include "transcripts/ui/ProgramChooser.h"
#include "transcripts/ui/TranscriptEditor.h"
#include "transcripts/ui/TranscriptSearch.h"
#include "transcripts/ui/YearGrids.h"

using namespace cal;
using namespace cal::test;

namespace {

const QString kSaved = "Datos Grabados Correctamente";
// The blanks at both ends belong to the text, because the message lists are compared exactly.
const QString kConfirm = " Confirma su Grabación ? ";

// The main road of one installation, through the real windows driven
// offscreen, every question answered by the script: each step is a helper
// that does what the user does and checks the stored rows it leaves. Later
// steps (printing, exchange, backup) join the same road.
class MainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    // What the program's start does beside opening the main window.
    reportfolder::install();
  }
  void TearDown() override {
    // A step that stopped early can leave its screen open. Such screens are left through their own
    // "salir" button while the window and the database still exist; a screen without that button
    // is passed over.
    for (TaskScreen* s : openWindows<TaskScreen>())
      if (auto* b = s->findChild<QPushButton*>("salir")) clickOn(b);
    QApplication::processEvents();
  }

  Database& db() { return m.db(); }
  // The values in `params` fill the question marks of `where` in order.
  qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
    return db().count(table, where, params);
  }

  // A new installation asks for its first establishment.
  void startTheProgram() {
    window = std::make_unique<MainWindow>(db());
    window->show();
    window->start();
    // Nothing has been cleared since SetUp, so comparing the whole list also proves that this was
    // the only message of the start.
    EXPECT_EQ(m.messages.texts(),
              QStringList({"Debe Ingresar un Establecimiento para poder iniciar la Carga de información"}));
    EXPECT_EQ(count("establecimientos"), 0);
  }

  void addTheFirstEstablishment() {
    // No menu entry is chosen here: the start itself has opened the editor, so startTheProgram()
    // must come first.
    auto* e = openWindow<EstablishmentEditor>();
    ASSERT_TRUE(e);
    click(e, "agregar");
    typeValidEstablishment(e, "1234567", "00", "ESCUELA NORMAL");
    m.messages.clear();
    click(e, "guardar");
    EXPECT_EQ(m.messages.last(), kSaved);
    click(e, "salir");
    // Nobody ticks the principal flag; the first establishment receives it on being saved.
    EXPECT_EQ(count("establecimientos", "cue = '1234567' AND anexo = '00' AND principal = 1"), 1);
    // Its catalogues come seeded, each with its default entry.
    for (const char* catalogue : {"tipodoc", "condicion", "tipocali", "grillaestable"})
      EXPECT_EQ(count(catalogue, "cue = '1234567' AND elegir = 1"), 1) << catalogue;
    // The main window takes input again once the editor is left, which the next step needs in
    // order to choose from the menu.
    EXPECT_TRUE(window->isEnabled());
  }

  // The text is a parameter because the road adds a second type after the backup, to see it vanish
  // on restoring.
  void addAConditionType(const QString& text = "PROMOCION") {
    window->choose("Tipos de Condición");
    auto* e = openWindow<CatalogueEditor>();
    ASSERT_TRUE(e);
    click(e, "agregar");
    type(e, "DESCRIP1", text);
    // Cleared before saving, so that an older "saved" message cannot pass for the answer to this
    // click. The other steps do the same.
    m.messages.clear();
    click(e, "guardar");
    EXPECT_EQ(m.messages.last(), kSaved);
    click(e, "salir");
    // The new entry is stored with elegir = 0: adding one does not take the default away from the
    // seeded entry.
    EXPECT_EQ(count("condicion", "cue = '1234567' AND descrip = ? AND elegir = 0", {text}), 1);
  }

  // MATEMATICA and LENGUA in the first year, FISICA in the second.
  void addAProgramWithAPlanOverTwoYears() {
    window->choose("Carreras");
    auto* e = openWindow<ProgramEditor>();
    ASSERT_TRUE(e);
    click(e, "agregar");
    type(e, "DESCRIPCIO1", "BACHILLER");
    type(e, "DESCRIPCIO2", "EQUIVALENTE");
    type(e, "NORMAPROB1", "RES 1/2020");
    type(e, "VALIDEZNAC1", "MINISTERIO");
    typeSubject(e, 1, 0, "MATEMATICA");
    typeSubject(e, 1, 1, "LENGUA");
    typeSubject(e, 2, 0, "FISICA");
    m.messages.clear();
    click(e, "guardar");
    EXPECT_EQ(m.messages.last(), kSaved);
    click(e, "salir");
    EXPECT_EQ(count("carreras", "cue = '1234567' AND codigo = 1 AND descripci1 = 'BACHILLER'"), 1);
    // Each text is year:code:description. Codes run on across the years, so FISICA gets 3 after
    // the first year's 1 and 2 and does not start again at 1.
    EXPECT_EQ(subjects(), QStringList({"1:1:MATEMATICA", "1:2:LENGUA", "2:3:FISICA"}));
  }

  // ASSERT can only be used in a function returning void, so this one uses EXPECT and the callers
  // assert the pointer before using it.
  TranscriptEditor* openTheTranscripts() {
    window->choose("Analíticos");
    auto* e = openWindow<TranscriptEditor>();
    EXPECT_TRUE(e);
    return e;
  }

  void enterATranscriptWithGrades() {
    TranscriptEditor* e = openTheTranscripts();
    ASSERT_TRUE(e);
    click(e, "agregar");
    type(e, "APELLIDO1", "Gomez");
    type(e, "NOMBRES1", "LUIS");
    type(e, "DOCUMENTO1", "30456789");
    type(e, "LUGARNAC1", "SALTA");
    type(e, "FECHANAC1", "05/03/2000");
    type(e, "FECHAGRE1", "15/12/2018");
    // Dates are typed day first and stored year first: 15/12/2018 is found by closeIt() as
    // 2018-12-15, and 01/02/2019 as 2019-02-01, the first of February.
    type(e, "FECHAOTOR1", "01/02/2019");
    choose(e, "COPIA1", "Original");
    // The program has to be chosen before any grade is typed, since the grids take their subjects
    // from its plan. The chooser's entry is accepted as it stands, and the stored row must then
    // name program 1.
    click(e, "carrera");
    ASSERT_TRUE(e->chooser());
    test::click(e->chooser(), "aceptar");
    // The arguments of typeCell are the row and the column, both from 0; column 1 takes the grade.
    // Codes and names of the subjects are not typed, yet grades() finds them in the stored rows.
    typeCell(grid(e, 1), 0, 1, "8");
    typeCell(grid(e, 1), 1, 1, "7");
    typeCell(grid(e, 2), 0, 1, "9");
    // The average is worked out on the screen before saving: (8 + 7 + 9) / 3 = 8.00.
    EXPECT_EQ(edit(e, "PROMEDIO1")->text(), "8.00");
    m.messages.clear();
    click(e, "guardar");
    // The full list is compared, so an extra warning between the question and the confirmation
    // would fail the step.
    EXPECT_EQ(m.messages.texts(), QStringList({kConfirm, kSaved}));
    click(e, "salir");
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND carrera = 1 AND cerrado = 0 AND copia = 1 AND promedio = 8"),
              1);
    EXPECT_EQ(grades(), QStringList({"1:1:MATEMATICA=8.00", "1:2:LENGUA=7.00", "2:3:FISICA=9.00"}));
  }

  // Expects the saved transcript on the screen and outside editing. The tick itself asks, saves
  // and stamps the closing date, without "guardar".
  void closeIt(TranscriptEditor* e) {
    m.messages.clear();
    clickOn(finalizado(e));
    EXPECT_EQ(m.messages.texts(), QStringList({" Desea Cerrar el Analítico ? ", kSaved}));
    EXPECT_TRUE(finalizado(e)->isChecked());
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND cerrado = 1 AND fechacerr IS NOT NULL AND "
                               "fechagre = '2018-12-15' AND fechaotor = '2019-02-01'"),
              1);
  }

  // Found again by part of the surname, typed in small letters.
  void findItThroughTheSearch(TranscriptEditor* e) {
    click(e, "buscar");
    ASSERT_TRUE(e->search());
    EXPECT_EQ(filterRows(e->search(), {{"APELLIDO1", "gom"}}), 1);
    test::click(e->search(), "aceptar");
    EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "30456789");
    EXPECT_EQ(edit(e, "APELLIDO1")->text(), "Gomez");
    EXPECT_TRUE(finalizado(e)->isChecked());
    // A closed transcript cannot be modified, which is why the road reopens it before changing a
    // grade.
    EXPECT_FALSE(enabled(e, "modificar"));
  }

  void reopenIt(TranscriptEditor* e) {
    m.messages.clear();
    clickOn(finalizado(e));
    // Unlike closing, reopening neither asks nor tells anything; the row alone shows that it was
    // stored, with the closing date back to NULL.
    EXPECT_TRUE(m.messages.texts().isEmpty());
    EXPECT_FALSE(finalizado(e)->isChecked());
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND cerrado = 0 AND fechacerr IS NULL"), 1);
  }

  void changeAGradeAndSaveAgain(TranscriptEditor* e) {
    click(e, "modificar");
    typeCell(grid(e, 2), 0, 1, "10");
    m.messages.clear();
    click(e, "guardar");
    EXPECT_EQ(m.messages.texts(), QStringList({kConfirm, kSaved}));
    EXPECT_EQ(grades(), QStringList({"1:1:MATEMATICA=8.00", "1:2:LENGUA=7.00", "2:3:FISICA=10.00"}));
    // The average follows the new grade: (8 + 7 + 10) / 3 = 8.333, stored as 8.33.
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND promedio = 8.33"), 1);
    // Saving again must update the transcript's row and not add a second one.
    EXPECT_EQ(count("alumnos"), 1);
  }

  // The closed transcript leaves for printing elsewhere; returns the set's folder.
  QString exportItForPrinting() {
    window->choose("Exportar para Impresión");
    auto* s = openWindow<ExportScreen>();
    EXPECT_TRUE(s);
    // A function with a result cannot use ASSERT, so it leaves by hand with an empty folder name
    // after the failed EXPECT.
    if (!s) return {};
    // The one row offered is the transcript closed just before.
    EXPECT_EQ(s->grid()->records()->rowCount(), 1);
    m.messages.clear();
    click(s, "Generar");
    // The folder name joins cue and anexo: "1234567" and "00" give 123456700.
    const QString folder = QDir(paths::installFolder()).filePath("Exportacion/123456700/Para Imprimir");
    EXPECT_EQ(m.messages.last(), "En " + QDir::toNativeSeparators(folder) + QDir::separator() + exchange::SetKind::forPrinting().copied);
    // Once exported, the transcript is no longer offered, so the same screen has nothing left to
    // send.
    EXPECT_EQ(s->grid()->records()->rowCount(), 0);
    click(s, "salir");
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND exportado = 1"), 1);
    EXPECT_TRUE(window->isEnabled());
    return folder;
  }

  // What a second installation must hold once the set has arrived.
  QMap<QString, QStringList> travelling(Database& d) {
    // Only columns that must be equal on both sides are listed. Flags such as exportado stay out
    // because they differ: 1 at the sender, 0 at the receiver.
    const QMap<QString, QString> columns = {
        {"establecimientos", "cue, anexo, descripcio"},
        {"alumnos", "cue, anexo, apellido, nombres, tipodoc, documento, fechanac, promedio, carrera, cerrado, fechacerr, copia"},
        {"analitico", "cue, anexo, tipodoc, documento, carrera, ano, asigna, descripcio, califica"},
        {"carreras", "cue, anexo, codigo, descripci1, descripci2"},
        {"asignaturas", "cue, anexo, carrera, ano, codigo, descripcio"},
        {"condicion", "cue, anexo, codigo, descrip"},
        {"tipodoc", "cue, anexo, codigo, descrip"}};
    // A table without rows gets no key at all, so two maps are equal only if the same tables hold
    // rows. Rows are sorted by the compared columns, which keeps the order of insertion out of the
    // comparison.
    QMap<QString, QStringList> out;
    for (auto it = columns.begin(); it != columns.end(); ++it)
      for (const QVariantList& r : d.rows("SELECT " + it.value() + " FROM " + it.key() + " ORDER BY " + it.value())) {
        QStringList v;
        // A NULL turns into an empty text here, so NULL and "" count as equal.
        for (const QVariant& x : r) v.append(x.toString());
        out[it.key()].append(v.join('|'));
      }
    return out;
  }

  // A second install folder reads the set through its import screen and
  // merges it: every row arrives.
  void importItIntoASecondInstall(const QString& folder) {
    // Read before the second installation is set up, so nothing done there can affect the expected
    // rows.
    const QMap<QString, QStringList> sent = travelling(db());
    // The second installation's end gives the machine back, but not this
    // installation's messages.
    struct GiveBack {
      // Being declared outside the inner block, this object is destroyed after `other`, and so has
      // the last word on the message service. It also runs when an ASSERT returns early.
      ScriptedMessages& messages;
      ~GiveBack() { setMessageService(&messages); }
    } giveBack{m.messages};
    {
      TempInstall other;
      other.setUp();
      // Declared after `other`, so the window is destroyed before the database it uses. start() is
      // not called, hence no first establishment is asked for: it has to arrive with the set.
      MainWindow second(other.db());
      second.show();
      second.choose("Importación de Información");
      auto* s = openWindow<ImportScreen>();
      ASSERT_TRUE(s);
      choose(s, "wtipo", "Para Imprimir");
      s->typeChosen();
      // The answer must be queued before the click, because the folder is asked for while the
      // click is being handled.
      other.messages.answerFolder(folder);
      clickOn(s->importar());
      EXPECT_EQ(s->grid()->tickedRows(), 1);
      // Merging needs this button enabled; if it is not, the last message tells why the set was
      // not accepted.
      ASSERT_TRUE(s->generarButton()->isEnabled()) << other.messages.last().toStdString();
      other.messages.clear();
      clickOn(s->generarButton());
      EXPECT_EQ(other.messages.shown.size(), 2) << other.messages.last().toStdString();
      click(s, "salir");
      EXPECT_EQ(travelling(other.db()), sent);
      // The mark of having been exported stays behind: the imported transcript counts as not yet
      // exported here.
      EXPECT_EQ(other.db().count("alumnos", "documento = '30456789' AND exportado = 0"), 1);
    }
  }

  // The day's backup through its screen; returns its folder.
  QString backUpTheTables() {
    window->choose("Backup (Copia de Seguridad)");
    auto* s = openWindow<BackupScreen>();
    EXPECT_TRUE(s);
    if (!s) return {};
    EXPECT_EQ(s->grid()->records()->rowCount(), 1);
    m.messages.clear();
    click(s, "generar");
    // The folder is named after the day, so a backup made on 5 March 2024 would stand in 20240305.
    const QString day = QDir(paths::backupFolder()).filePath(QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(m.messages.last(),
              "En " + QDir::toNativeSeparators(day) + " Se ha Realizado una copia de las Tablas del Sistema.");
    click(s, "salir");
    EXPECT_TRUE(window->isEnabled());
    return day;
  }

  // The backup's rows come back and what was added after it is gone; the
  // principal establishment must be chosen again.
  void restoreTheBackup(const QString& folder, const QStringList& backedUpGrades) {
    window->choose("Recuperar desde Backup");
    auto* s = openWindow<RestoreScreen>();
    ASSERT_TRUE(s);
    // As with the import, the folder is queued before the click that asks for it.
    m.messages.answerFolder(folder);
    click(s, "ubicar");
    EXPECT_EQ(s->grid()->records()->rowCount(), 1);
    m.messages.clear();
    click(s, "restaurar");
    // Only the beginning is compared; the names of the other files that follow ALUMNOS are left
    // open.
    EXPECT_TRUE(m.messages.last().startsWith("Se ha restaurado la información de los archivos : ALUMNOS"))
        << m.messages.last().toStdString();
    click(s, "salir");
    // COLOQUIO was added after the backup and PROMOCION before it. Together the two counts show
    // that the table was replaced by the backup's rows and not merged with them.
    EXPECT_EQ(count("condicion", "descrip = 'COLOQUIO'"), 0);
    EXPECT_EQ(count("condicion", "descrip = 'PROMOCION'"), 1);
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND promedio = 8.33"), 1);
    EXPECT_EQ(grades(), backedUpGrades);
    EXPECT_EQ(count("establecimientos", "principal = 1"), 0);
    EXPECT_TRUE(window->isEnabled());
  }

  // The numbered paper forms the school was given: series 2016, 1 to 500.
  void giveTheEstablishmentItsPaperForms() {
    window->choose("Establecimientos");
    auto* e = openWindow<EstablishmentEditor>();
    ASSERT_TRUE(e);
    // The only establishment stored is already on the screen, so it can be modified without a
    // search.
    click(e, "modificar");
    type(e, "SERIE1", "2016");
    type(e, "DESDE1", "1");
    type(e, "HASTA1", "500");
    m.messages.clear();
    click(e, "guardar");
    EXPECT_EQ(m.messages.last(), kSaved);
    click(e, "salir");
    EXPECT_EQ(count("establecimientos", "cue = '1234567' AND serie = 2016 AND desde = 1 AND hasta = 500"), 1);
  }

  // "Imprimir" on the closed transcript, paper form 7, each of the four pages
  // printed from the viewer (to PDF); the ledger holds the form, the
  // transcript is printed.
  void printEveryPageToPdf(TranscriptEditor* e) {
    QTemporaryDir pdfs;
    CertificateViewer::setPrinterChooser([&pdfs](QPrinter& p) {
      // Every page is printed to the same file name, which is why page 1 has to be read inside the
      // loop before page 2 is printed.
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdfs.filePath("hoja.pdf"));
      return true;
    });
    m.messages.clear();
    click(e, "imprime");
    PrintingScreen* s = e->printing();
    ASSERT_TRUE(s) << m.messages.last().toStdString();
    type(s, "PAPELNUMER1", "7");
    // Leaves the number field as a user would, before the first page is asked for. Form 7 lies
    // within the 1 to 500 given to the establishment.
    test::pressKey(Qt::Key_Tab);
    for (int page = 1; page <= 4; ++page) {
      // Builds the button names HOJA1 to HOJA4 from the page number.
      click(s, QString("HOJA%1").arg(page).toLatin1().constData());
      ASSERT_TRUE(s->viewer()) << page;
      s->viewer()->print();
      if (page == 1) {
        const QString text = pdfText(pdfs.filePath("hoja.pdf"));
        EXPECT_TRUE(text.contains("MATEMATICA")) << text.toStdString();
      }
      s->viewer()->close();
      QApplication::processEvents();
    }
    // The chooser is shared by all viewers and refers to the local `pdfs`, so it is taken out
    // before that folder goes.
    CertificateViewer::setPrinterChooser({});
    // Nothing was cleared since "imprime", so this covers the four pages together: printing them
    // told and asked nothing.
    EXPECT_TRUE(m.messages.texts().isEmpty()) << m.messages.last().toStdString();
    // The four page columns add up to 4, one for each page printed, and the whole certificate
    // takes a single ledger row.
    EXPECT_EQ(count("impresiones", "documento = '30456789' AND carrera = 1 AND papelserie = 2016 AND papelnumer = 7"
                                   " AND imprepag1 + imprepag2 + imprepag3 + imprepag4 = 4 AND impreso = 1 AND "
                                   "anulado = 0 AND cod_copia = 1"),
              1);
    EXPECT_EQ(count("alumnos", "documento = '30456789' AND impreso = 1 AND fechaimpr IS NOT NULL"), 1);
    click(s, "salir");
    QApplication::processEvents();
    EXPECT_TRUE(e->isEnabled());
    // The editor shows the printed mark at once, without the transcript being looked up again.
    EXPECT_TRUE(e->findChild<QCheckBox*>("IMPRESO1")->isChecked());
  }

  void findItInTheListingOfPrintedTranscripts() {
    window->choose("Analíticos Impresos");
    auto* l = openWindow<ListingScreen>();
    ASSERT_TRUE(l);
    clickOn(l->findChild<QRadioButton*>("sinagrupar"));
    clickOn(test::box(l, "alfabetico"));
    m.messages.clear();
    click(l, "imprimir");
    EXPECT_TRUE(m.messages.texts().isEmpty()) << m.messages.last().toStdString();
    ASSERT_TRUE(l->preview());
    const report::ReportData& listed = l->preview()->renderer().data();
    // Looked up by name, so the check does not depend on where the listing places the column.
    const int documento = int(listed.columns().indexOf("documento"));
    int found = 0;
    // The comparison adds 1 for a match and 0 otherwise; the document must be listed exactly once.
    for (int row = 0; row < listed.rowCount(); ++row) found += listed.value(row, documento).toString() == "30456789";
    EXPECT_EQ(found, 1);
    // The preview holds the input until it is closed.
    test::click(l->preview(), "cerrar");
    EXPECT_FALSE(l->preview());
    // Leaving may delete the screen. QPointer turns null in that case, so the check below never
    // touches a dead object and accepts a deleted screen as well as a hidden one.
    const QPointer<ListingScreen> screen(l);
    click(l, "cancelar");
    EXPECT_TRUE(!screen || !screen->isVisible());
  }

  static void typeSubject(ProgramEditor* e, int year, int row, const QString& text) {
    RecordGrid* g = e->grid(year);
    // Pressing Down on the last row adds another, so the grid grows until `row` exists. For row 1
    // in a grid of one row, row 0 is picked and Down is pressed once.
    while (rows(g) <= row) {
      pick(g, rows(g) - 1);
      press(g, Qt::Key_Down);
    }
    typeCell(g, row, 0, text);
  }
  static QTableView* grid(TranscriptEditor* e, int year) { return e->grids()->pages()->grid(year); }
  static QCheckBox* finalizado(QWidget* e) { return e->findChild<QCheckBox*>("CERRADO1"); }

  QStringList subjects() {
    QStringList out;
    for (const QVariantList& r : db().rows("SELECT ano, codigo, descripcio FROM asignaturas ORDER BY ano, codigo"))
      out.append(QString("%1:%2:%3").arg(r[0].toString(), r[1].toString(), r[2].toString()));
    return out;
  }
  // Written as year:code:description=grade with two decimals, so a stored 8 reads "8.00" whatever
  // its type in the table.
  QStringList grades() {
    QStringList out;
    for (const QVariantList& r :
         db().rows("SELECT ano, asigna, descripcio, califica FROM analitico WHERE documento = '30456789' ORDER BY ano, asigna"))
      out.append(QString("%1:%2:%3=%4").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                            QString::number(r[3].toDouble(), 'f', 2)));
    return out;
  }

  // Members are destroyed in reverse order, so the window goes first, while the database it was
  // built on still exists.
  TempInstall m;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainRoad, FromAnEmptyInstallToATranscriptClosedFoundReopenedAndSavedAgain) {
  startTheProgram();
  addTheFirstEstablishment();
  addAConditionType();
  addAProgramWithAPlanOverTwoYears();
  enterATranscriptWithGrades();
  TranscriptEditor* e = openTheTranscripts();
  ASSERT_TRUE(e);
  closeIt(e);
  findItThroughTheSearch(e);
  reopenIt(e);
  changeAGradeAndSaveAgain(e);
  // Closed again because the export below expects a closed transcript.
  closeIt(e);
  click(e, "salir");
  // The argument is evaluated first, so the export is finished before the second installation is
  // set up.
  importItIntoASecondInstall(exportItForPrinting());
  // Taken right before the backup, as the state that restoring has to bring back.
  const QStringList backedUp = grades();
  const QString backup = backUpTheTables();
  addAConditionType("COLOQUIO");
  restoreTheBackup(backup, backedUp);
}

// The same installation's road to a printed certificate: the transcript
// closed on the school's numbered paper forms, every page printed, and the
// listing of printed transcripts holding it. (A transcript exported for
// printing elsewhere is not printed here, so this road leaves the other.)
TEST_F(MainRoad, FromAnEmptyInstallToACertificatePrintedAndListed) {
  startTheProgram();
  addTheFirstEstablishment();
  addAProgramWithAPlanOverTwoYears();
  enterATranscriptWithGrades();
  // The forms must be on record before printing, where number 7 of series 2016 is used.
  giveTheEstablishmentItsPaperForms();
  TranscriptEditor* e = openTheTranscripts();
  ASSERT_TRUE(e);
  closeIt(e);
  printEveryPageToPdf(e);
  click(e, "salir");
  findItInTheListingOfPrintedTranscripts();
}

}  // namespace
