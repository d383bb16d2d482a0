#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "app/Questions.h"
#include "app/ui/MainWindow.h"
#include "app/ui/StartupWindow.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/WorkingEstablishmentSelector.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

QStringList entries(MainWindow& w, const char* button) {
  QStringList out;
  for (QAction* a : w.popup(button)->actions()) out.append(a->text());
  return out;
}

template <class T>
T* openScreen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
  return nullptr;
}

QWidget* openTaskScreen(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

void closeAllScreens() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<TaskScreen*>(w); s && s->isVisible()) {
      if (auto* b = s->findChild<QPushButton*>("salir")) b->click();
    }
  QApplication::processEvents();
}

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
  EXPECT_EQ(m.messages.shown[0].title, "Selección de Establecimiento Principal");
  EXPECT_EQ(m.messages.shown[0].type, 64);
  auto* editor = openScreen<EstablishmentEditor>();
  ASSERT_TRUE(editor);
  EXPECT_FALSE(w.isEnabled());
  click(editor, "salir");
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(marker::rows(), 2);
}

TEST_F(MainWindowTest, TheCaptionNamesTheFirstEstablishmentOnceTheFirstScreenCloses) {
  MainWindow w(m.db());
  w.start();
  EXPECT_EQ(w.windowTitle(), "Caldrimo");
  auto* editor = openScreen<EstablishmentEditor>();
  ASSERT_TRUE(editor);
  // What saving the first establishment leaves: the one row, flagged.
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"principal", 1}});
  click(editor, "salir");
  // The name with its trailing blanks, as stored.
  const QString named = "Caldrimo - Establecimiento de Trabajo :(1234567 - 00) " + QString("ESCUELA").leftJustified(60);
  EXPECT_EQ(w.windowTitle(), named);

  // Later changes of the flag leave the caption to the selector's "Aceptar".
  m.db().exec("UPDATE establecimientos SET principal = 0");
  m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "01"}, {"descripcio", "OTRA"}, {"principal", 1}});
  w.choose("Establecimientos");
  click(openScreen<EstablishmentEditor>(), "salir");
  EXPECT_EQ(w.windowTitle(), named);
}

TEST_F(MainWindowTest, WithdrawnRowsStillOpenTheSelector) {
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}, {"fechbaja", QDateTime::currentDateTime()}});
  MainWindow w(m.db());
  w.start();
  EXPECT_TRUE(openScreen<WorkingEstablishmentSelector>());
  EXPECT_TRUE(m.messages.shown.isEmpty());
}

TEST_F(MainWindowTest, GestionRefusesWithoutAWorkingEstablishment) {
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
  MainWindow w(m.db());
  for (const char* entry : {"Analíticos", "Carreras"}) {
    m.messages.clear();
    w.choose(QString::fromUtf8(entry));
    EXPECT_EQ(m.messages.texts(), QStringList{"Debe seleccionar Establecimiento Principal de Carga"}) << entry;
    EXPECT_EQ(m.messages.shown[0].type, 48);
    EXPECT_TRUE(w.isEnabled());
  }
}

TEST_F(MainWindowTest, ProcessAndListingScreensOpenWithTheirCaptionsAndRefusals) {
  struct Case {
    const char* entry;
    const char* screen;
    const char* caption;
    bool refuses;
  };
  const QList<Case> cases = {
      {"Analíticos Pendientes", "pendientes", "Listado de Analíticos Pendientes", false},
      {"Analíticos Impresos", "impresos", "Listado de Analíticos Impresos", false},
      {"Exportar a Organismo Superior", "exporsuper", "Exportación para Organismo Superior", true},
      {"Exportar a Planilla Excel", "exporexcel", "Exportación a Planilla Excel", true},
      {"Exportar para Impresión", "exporimprimir", "Exportación para Impresión en otro Establecimiento", true},
      {"Importación de Información", "imporimprimir", "Importación para Impresión de otro Establecimiento", true},
      {"Backup (Copia de Seguridad)", "backup", "Resguardo de Información", false},
      {"Recuperar desde Backup", "resguardo", "Restaura Información desde un Backup", false},
  };
  MainWindow w(m.db());
  for (const Case& c : cases) {
    m.messages.clear();
    w.choose(QString::fromUtf8(c.entry));
    QWidget* s = openTaskScreen(c.screen);
    ASSERT_TRUE(s) << c.screen;
    EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(m.messages.texts(), c.refuses ? QStringList{"Debe seleccionar Establecimiento Principal de Carga"} : QStringList{})
        << c.screen;
    if (auto* g = s->findChild<QPushButton*>("generar")) {
      EXPECT_FALSE(g->isEnabled());
    }
    click(s, "salir");
    EXPECT_TRUE(w.isEnabled());
  }
}

TEST_F(MainWindowTest, ListingsRebuildTheWorkingEstablishmentCopy) {
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
  m.insert("establecimientos", {{"cue", "2"}, {"anexo", "0"}, {"principal", 1}});
  MainWindow w(m.db());
  w.choose("Analíticos Pendientes");
  EXPECT_EQ(m.db().scalar("SELECT group_concat(cue) FROM work.wprincipal").toString(), "2");
}

TEST_F(MainWindowTest, RegainingTheFocusReopensTheLastPopup) {
  MainWindow w(m.db());
  QStringList shown;
  QObject::connect(&w, &MainWindow::popupShown, [&shown](const QString& b) { shown.append(b); });
  w.regainFocus();
  EXPECT_TRUE(shown.isEmpty());
  w.press("configuracion");
  w.regainFocus();
  EXPECT_EQ(shown, QStringList{"configuracion"});
  for (QMenu* menu : w.findChildren<QMenu*>()) menu->close();
}

TEST_F(MainWindowTest, StartClearsOnlyThisProgramsWorkingFiles) {
  const QString work = paths::workingFolder();
  for (const char* f : {"wprimero.dbf", "wasignaturas1.xls", "otro.dbf", "notas.txt"}) {
    QFile file(QDir(work).filePath(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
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
  QFile f(QDir(paths::workingFolder()).filePath("wprimero.dbf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QFile::remove(paths::markerFile());
  MainWindow w(m.db());
  EXPECT_THROW(w.start(), Error);
  EXPECT_TRUE(QFile::exists(f.fileName()));
}

TEST(StartupWindow, WithTheMarkerItChangesNothingAndOpensTheMainWindow) {
  TempInstall m;
  m.setUp();
  m.closeDb();
  const auto before = QFileInfo(paths::databaseFile()).lastModified();
  StartupWindow s(0);
  bool opened = false;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  for (int i = 0; i < 20 && !opened; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(opened);
  EXPECT_EQ(QFileInfo(paths::databaseFile()).lastModified(), before);
}

TEST(StartupWindow, WithoutTheMarkerItRunsTheSetup) {
  TempInstall m;
  StartupWindow s(0);
  bool opened = false;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(marker::exists());
  EXPECT_EQ(s.progressText(), "");
}

TEST(StartupWindow, AnUnreadablePreviousDatabaseIsToldAndNothingIsWritten) {
  TempInstall m;
  QDir().mkpath(paths::installFolder());
  QFile f(paths::previousDatabase());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("garbage");
  f.close();
  StartupWindow s(0);
  bool opened = true;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_FALSE(opened);
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_TRUE(m.messages.last().contains("Analiticos.mdb")) << m.messages.last().toStdString();
  EXPECT_FALSE(marker::exists());
  EXPECT_FALSE(QFile::exists(paths::databaseFile()));
}

TEST(Questions, TitlesTextsAndTypes) {
  ScriptedMessages msgs;
  struct Case {
    int (*ask)();
    const char* title;
    const char* text;
    int type;
  };
  const QList<Case> cases = {
      {questions::confirma, " Datos Correctos ", " Confirma su Grabación ? ", 36},
      {questions::salida, " Hay datos pendientes de Grabación ", " Sale y Pierde los Datos Ingresados ? ", 292},
      {questions::cancela, " Cancelación de Operación ", " Confirma la Cancelación ? ", 36},
      {questions::continua, " Errores de Validación ", " Continúa la Importación ? ", 292},
  };
  for (const Case& c : cases) {
    msgs.clear();
    msgs.answer({7});
    EXPECT_EQ(c.ask(), 7);
    EXPECT_EQ(c.ask(), 6);
    EXPECT_EQ(msgs.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(msgs.shown[0].type, c.type);
  }
}

}  // namespace

namespace {

TEST(StartupWindow, AFailureDuringTheSetupIsToldInItsErrorLabel) {
  TempInstall m;
  QDir().mkpath(QFileInfo(paths::installFolder()).path());
  QFile blocker(paths::installFolder());  // a file where the install folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  StartupWindow s(0);
  bool opened = true;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_FALSE(opened);
  const QStringList lines = s.errorText().split('\n');
  ASSERT_EQ(lines.size(), 3) << s.errorText().toStdString();
  EXPECT_TRUE(lines[0].startsWith("Error message: "));
  EXPECT_TRUE(lines[1].startsWith("Line number of error: "));
  EXPECT_TRUE(lines[2].startsWith("Program with error: "));
  EXPECT_EQ(m.messages.notices, QStringList{lines[1]});
  EXPECT_FALSE(marker::exists());
}

}  // namespace

namespace {

TEST(WorkingFolder, IsPrivateToTheUser) {
  TempInstall m;
  const QByteArray oldUser = qgetenv("USER");
  qputenv("USER", "prueba");
  const QString expected = QDir(qEnvironmentVariable("TMPDIR")).filePath("caldrimo-prueba");
  QDir().mkpath(expected);
  QFile::setPermissions(expected, QFileDevice::Permissions(0x7777));
  EXPECT_EQ(paths::workingFolder(), expected);
  const auto perms = QFileInfo(expected).permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup));
#ifndef Q_OS_WIN
  // A folder of that name that belongs to someone else is never used.
  if (getuid() == 0) {
    ASSERT_EQ(chown(expected.toLocal8Bit().constData(), 65534, 65534), 0);
    const QString other = paths::workingFolder();
    EXPECT_NE(other, expected);
    EXPECT_TRUE(other.startsWith(QDir::homePath())) << other.toStdString();
    EXPECT_EQ(QFileInfo(other).ownerId(), 0u);
  }
#endif
  if (oldUser.isNull())
    qunsetenv("USER");
  else
    qputenv("USER", oldUser);
}

}  // namespace
