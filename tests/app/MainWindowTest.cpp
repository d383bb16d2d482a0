/*
 * Drives the main window against a temporary install: its buttons and popups, the screens each
 * entry opens, and what a start does to the working files and the marker. Most tests insert rows
 * first, then call `start()` or choose an entry, and read the recorded messages and open windows.
 * The main window is disabled while a task screen is open, so its enabled state shows whether one
 * was opened or closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>

#include "app/ui/MainWindow.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "support/OpenWindows.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

// Reads the menu without opening it. Separators are actions too and would appear as empty texts,
// so the expected lists also rule them out.
QStringList entries(MainWindow& w, const char* button) {
  QStringList out;
  for (QAction* a : w.popup(button)->actions()) out.append(a->text());
  return out;
}

// Only screens with a button named `salir` are closed here; a test that opens a screen with
// another way out has to close it itself.
void closeAllScreens() {
  for (TaskScreen* s : openWindows<TaskScreen>())
    if (auto* b = s->findChild<QPushButton*>("salir")) clickOn(b);
  QApplication::processEvents();
}

// `TearDown` runs after the test's own main window is gone but before `m` is destroyed, so screens
// left open still have their database while they close.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { m.setUp(); }
  void TearDown() override { closeAllScreens(); }
  TempInstall m;
};

TEST_F(MainWindowTest, SixButtonsAndTheirPopupsInOrder) {
  MainWindow w(m.db());
  QStringList buttons;
  for (QPushButton* b : w.findChild<QWidget*>("menu")->findChildren<QPushButton*>()) buttons.append(b->text());
  EXPECT_EQ(buttons, (QStringList{"Salir", "Establecimiento de Trabajo", "Gestión", "Listados", "Configuración", "Procesos"}));
  EXPECT_EQ(entries(w, "establecimiento"), (QStringList{"Establecimientos", "Cambiar Establecimiento de Trabajo"}));
  EXPECT_EQ(entries(w, "gestion"), (QStringList{"Analíticos", "Carreras"}));
  EXPECT_EQ(entries(w, "listados"), (QStringList{"Analíticos Pendientes", "Analíticos Impresos"}));
  EXPECT_EQ(entries(w, "configuracion"), (QStringList{"Establecimientos para la Grilla", "Tipos de Condición",
                                                      "Tipos de Documento", "Tipos de Calificación"}));
  EXPECT_EQ(entries(w, "procesos"),
            (QStringList{"Exportar a Organismo Superior", "Exportar a Planilla Excel", "Exportar para Impresión",
                         "Importación de Información", "Backup (Copia de Seguridad)", "Recuperar desde Backup"}));
  EXPECT_EQ(w.findChild<QLabel*>("version")->text(), "Versión 4.1.3");
}

TEST_F(MainWindowTest, EmptyTableAsksForTheFirstEstablishment) {
  MainWindow w(m.db());
  w.show();
  w.start();
  EXPECT_EQ(m.messages.texts(), QStringList{"Debe Ingresar un Establecimiento para poder iniciar la Carga de información"});
  EXPECT_EQ(boxOf(m.messages.shown[0]), (Box{64, "Selección de Establecimiento Principal"}));
  auto* editor = openWindow<EstablishmentEditor>();
  ASSERT_TRUE(editor);
  // The editor holds the main window disabled until its own exit button is clicked.
  EXPECT_FALSE(w.isEnabled());
  click(editor, "salir");
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(marker::rows(), 2);
}

TEST_F(MainWindowTest, TheCaptionNamesTheFirstEstablishmentOnceTheFirstScreenCloses) {
  MainWindow w(m.db());
  w.start();
  // With no establishment stored yet, the caption is the bare program name, even though the start
  // has already opened the editor.
  EXPECT_EQ(w.windowTitle(), "Caldrimo");
  auto* editor = openWindow<EstablishmentEditor>();
  ASSERT_TRUE(editor);
  // What saving the first establishment leaves: the one row, flagged.
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"principal", 1}});
  click(editor, "salir");
  // The name with its trailing blanks, as stored.
  const QString named = "Caldrimo - Establecimiento de Trabajo :(1234567 - 00) " + QString("ESCUELA").leftJustified(60);
  // "ESCUELA" has 7 characters, so 53 blanks follow it and the caption must keep them all.
  EXPECT_EQ(w.windowTitle(), named);

  // Later changes of the flag leave the caption to the selector's "Aceptar".
  m.db().exec("UPDATE establecimientos SET principal = 0");
  // The first row lost its flag just above, so this is now the only principal one. A caption read
  // anew when the editor closes would show 7654321 - 01.
  m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "01"}, {"descripcio", "OTRA"}, {"principal", 1}});
  w.choose("Establecimientos");
  click(openWindow<EstablishmentEditor>(), "salir");
  EXPECT_EQ(w.windowTitle(), named);
}

TEST_F(MainWindowTest, WithdrawnRowsStillOpenTheSelector) {
  // `fechbaja` is filled, yet the row still counts: the table is not empty, so the start opens the
  // selector and skips the notice that asks for a first establishment.
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}, {"fechbaja", QDateTime::currentDateTime()}});
  MainWindow w(m.db());
  w.start();
  EXPECT_TRUE(openWindow<PrincipalEstablishmentSelector>());
  EXPECT_TRUE(m.messages.shown.isEmpty());
}

TEST_F(MainWindowTest, GestionRefusesWithoutAPrincipalEstablishment) {
  // The row exists but carries no `principal` flag, which is enough for both entries to refuse.
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
  MainWindow w(m.db());
  for (const char* entry : {"Analíticos", "Carreras"}) {
    m.messages.clear();
    w.choose(QString::fromUtf8(entry));
    EXPECT_EQ(m.messages.texts(), QStringList{"Debe seleccionar Establecimiento Principal de Carga"}) << entry;
    EXPECT_EQ(m.messages.shown[0].type, 48);
    // Still enabled means that no task screen took over: here the refusal replaces the opening.
    EXPECT_TRUE(w.isEnabled());
  }
}

// No establishment is inserted, so the screens that need a principal one say so as they open.
// Unlike the entries under "Gestión", they open all the same.
TEST_F(MainWindowTest, ProcessAndListingScreensOpenWithTheirCaptionsAndRefusals) {
  const char* kNoPrincipal = "Debe seleccionar Establecimiento Principal de Carga";
  struct Case {
    const char* entry;
    const char* screen;
    const char* caption;
    const char* refusal;  // the opening message's start; null: none
    const char* exit;
  };
  const QList<Case> cases = {
      {"Analíticos Pendientes", "pendientes", "Listado de Analíticos Pendientes", "Seleccione Establecimiento Principal",
       "cancelar"},
      {"Analíticos Impresos", "impresos", "Listado de Analíticos Impresos", "Seleccione Establecimiento Principal",
       "cancelar"},
      {"Exportar a Organismo Superior", "exporsuper", "Exportación para Organismo Superior", kNoPrincipal, "salir"},
      {"Exportar a Planilla Excel", "exporexcel", "Exportación a Planilla Excel", kNoPrincipal, "salir"},
      {"Exportar para Impresión", "exporimprimir", "Exportación para Impresión en otro Establecimiento", kNoPrincipal,
       "salir"},
      {"Importación de Información", "imporimprimir", "Importación para Impresión de otro Establecimiento", kNoPrincipal,
       "salir"},
      {"Backup (Copia de Seguridad)", "backup", "Resguardo de Información", nullptr, "salir"},
      {"Recuperar desde Backup", "resguardo", "Restaura Información desde un Backup", "Ubique en la carpeta '",
       "salir"},
  };
  // One window serves every case, so each pass must close its screen before the next entry is
  // chosen.
  MainWindow w(m.db());
  for (const Case& c : cases) {
    // Cleared before choosing, so the count below covers this entry's opening alone.
    m.messages.clear();
    w.choose(QString::fromUtf8(c.entry));
    QWidget* s = openWindow(c.screen);
    ASSERT_TRUE(s) << c.screen;
    EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_FALSE(w.isEnabled());
    // A message's text is matched from its start: the restore's names the install folder.
    const QStringList texts = m.messages.texts();
    // A null `refusal` expects silence. Being an ASSERT, this also protects `texts[0]` below from
    // an empty list.
    ASSERT_EQ(texts.size(), c.refusal ? 1 : 0) << c.screen;
    if (c.refusal) {
      EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(c.refusal))) << texts[0].toStdString();
    }
    // Not every screen has this button; where there is one, it must start disabled.
    if (auto* g = s->findChild<QPushButton*>("generar")) {
      EXPECT_FALSE(g->isEnabled());
    }
    click(s, c.exit);
    EXPECT_TRUE(w.isEnabled());
  }
}

TEST_F(MainWindowTest, ListingsRebuildThePrincipalEstablishmentCopy) {
  // This row has no flag and must stay out of the copy.
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
  m.insert("establecimientos", {{"cue", "2"}, {"anexo", "0"}, {"principal", 1}});
  MainWindow w(m.db());
  w.choose("Analíticos Pendientes");
  // `group_concat` joins every `cue` in the table, so a plain "2" proves that the copy holds that
  // one row; with both rows the text would contain a comma.
  EXPECT_EQ(m.db().scalar("SELECT group_concat(cue) FROM work.wprincipal").toString(), "2");
  // Later tests find the screens they open among the visible windows.
  click(openWindow("pendientes"), "cancelar");
}

TEST_F(MainWindowTest, RegainingTheFocusReopensTheLastPopup) {
  MainWindow w(m.db());
  QStringList shown;
  QObject::connect(&w, &MainWindow::popupShown, [&shown](const QString& b) { shown.append(b); });
  // No button has been pressed yet, so there is no popup to bring back and the signal must stay
  // silent.
  w.regainFocus();
  EXPECT_TRUE(shown.isEmpty());
  w.press("configuracion");
  w.regainFocus();
  EXPECT_EQ(shown, QStringList{"configuracion"});
  for (QMenu* menu : w.findChildren<QMenu*>()) menu->close();
}

TEST_F(MainWindowTest, StartClearsOnlyThisProgramsWorkingFiles) {
  const QString work = paths::workingFolder();
  // The first two names must go and the last two must stay. `otro.dbf` shares its extension with a
  // file that goes, so the extension alone cannot decide.
  for (const char* f : {"wprimero.dbf", "wasignaturas1.xls", "otro.dbf", "notas.txt"}) {
    QFile file(QDir(work).filePath(f));
    // The file is left empty and is closed when `file` goes out of scope at the end of each pass,
    // before the start tries to delete it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // A leftover table in the `work` schema has to be dropped by the same start that deletes the
  // files.
  m.db().exec("CREATE TABLE work.wviejo (x)");
  MainWindow w(m.db());
  w.start();
  EXPECT_FALSE(QFile::exists(QDir(work).filePath("wprimero.dbf")));
  EXPECT_FALSE(QFile::exists(QDir(work).filePath("wasignaturas1.xls")));
  EXPECT_TRUE(QFile::exists(QDir(work).filePath("otro.dbf")));
  EXPECT_TRUE(QFile::exists(QDir(work).filePath("notas.txt")));
  EXPECT_FALSE(m.db().tableExists("wviejo", "work"));
  EXPECT_TRUE(work.contains("caldrimo-"));
}

TEST_F(MainWindowTest, MissingMarkerStopsTheOpeningBeforeAnythingIsCleared) {
  // A start that gets as far as clearing deletes a file of this name, so finding it afterwards
  // shows that the error came first.
  QFile f(QDir(paths::workingFolder()).filePath("wprimero.dbf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QFile::remove(paths::markerFile());
  MainWindow w(m.db());
  EXPECT_THROW(w.start(), Error);
  EXPECT_TRUE(QFile::exists(f.fileName()));
}

// A damaged marker is written anew from what the database shows of the
// upgrade steps, the user is told once, and nothing stored is lost.
TEST_F(MainWindowTest, ADamagedMarkerIsRebuiltFromTheDatabase) {
  // With the column present, the stored 0 must survive, as its upgrade step is not repeated.
  // Without it, the start adds the column again and the row reads 1.
  for (const bool withCupon : {true, false}) {
    SCOPED_TRACE(withCupon ? "with cupon" : "without cupon");
    m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "00"}, {"cupon", 0}});
    // The column goes after the insert, which still names it. The first pass leaves it in place,
    // so this order of passes works.
    if (!withCupon) m.db().exec("ALTER TABLE establecimientos DROP COLUMN cupon");
    QFile f(paths::markerFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening with `WriteOnly` truncates the file, so this text becomes the marker's whole
    // content.
    f.write("no es una tabla");
    f.close();
    m.messages.clear();
    {
      MainWindow w(m.db());
      w.start();
    }
    ASSERT_FALSE(m.messages.shown.isEmpty());
    EXPECT_EQ(m.messages.shown[0].text, "El archivo " + QDir::toNativeSeparators(paths::markerFile()) +
                                            " estaba dañado y se rehízo según la base de datos. No se perdió ningún dato.");
    EXPECT_EQ(m.messages.shown[0].type, 64);
    EXPECT_EQ(marker::rows(), 2);
    // The steps that the database shows done are not made again.
    EXPECT_EQ(m.db().scalar("SELECT cupon FROM establecimientos WHERE cue = '7654321'").toLongLong(), withCupon ? 0 : 1);
    // Both passes insert the same `cue`, so the row is removed to let the next query find only its
    // own.
    m.db().exec("DELETE FROM establecimientos");
  }
}

}  // namespace
