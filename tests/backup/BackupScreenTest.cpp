/*
 * Drives the backup and restore screens as a user would and compares the grid, the buttons, the
 * recorded messages, the folders and the tables with what was put in. Each test fills its own
 * temporary installation, then gets a backup folder from the screen's "generar" button, from
 * writeBackupFiles or from rescue::save. RestoreScreen loads a folder through "ubicar", which
 * decides whether "restaurar" is enabled, and "restaurar" then writes the tables. Both screens
 * share in.messages, which hands out the queued answers and records what was shown. An answer must
 * therefore be queued before the click that needs it, and the record cleared before a click whose
 * messages are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/TableBackup.h"
#include "backup/ui/BackupScreen.h"
#include "backup/ui/RestoreScreen.h"
#include "widgets/StudentGrid.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "conversion/RescueBackup.h"
#include "support/PartsInput.h"
#include "support/Python.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

// More transcripts of one program than a grid reads at a time, their names
// repeated so that the order within equal names shows. Returns their
// documents in the order "ALUMNOS" is written in: surname, names, then as
// stored.
QStringList addLongList(test::TempInstall& in) {
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}, {"descripci1", "Bachiller"}});
  QList<std::pair<QByteArray, QString>> listed;
  for (int i = 0; i < 600; ++i) {
    // Moduli 3 and 7 give 21 surname and name pairs, so each pair repeats 28 or 29 times over the
    // 600 rows. Only the document number is unique, which lets it identify a row in the
    // comparisons.
    const QString apellido = i % 3 ? "PEÑA" : "ACOSTA", nombres = QString::number(i % 7),
                  documento = QString::number(20000000 + i);
    in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", apellido}, {"nombres", nombres},
                          {"tipodoc", 1}, {"documento", documento}, {"carrera", 10}});
    // The NUL between the two parts sorts below any digit or letter, so the joined key orders by
    // surname first and by names within it.
    listed.append({(apellido + '\0' + nombres).toUtf8(), documento});
  }
  // The sort must be stable: equal keys have to stay in insertion order. ACOSTA with name 0 comes
  // out as 20000000, 20000021, 20000042 and so on.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList out;
  for (const auto& r : listed) out.append(r.second);
  return out;
}

// More transcripts than the grid reads at a time: scrolled to its end, the
// list shows every row once, in the order "ALUMNOS" is written in.
TEST(BackupScreen, ALongListShowsEveryRowOnceAsItIsScrolled) {
  test::TempInstall in;
  in.setUp();
  const QStringList listed = addLongList(in);
  // Headers of a program the school lacks are not listed; by name they
  // fall among the listed ones.
  for (int i = 0; i < 150; ++i)
    in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", i % 2 ? "PEÑA" : "ACOSTA"},
                          {"nombres", QString::number(i % 7)}, {"tipodoc", 1},
                          {"documento", QString::number(30000000 + i)}, {"carrera", 99}});
  QStringList whole;
  // The callback's values follow the column order of "alumnos", so the document's position is
  // looked up in the schema instead of being fixed here.
  backup::eachListedStudent(in.db(), [&](const QVariantList& row) {
    whole.append(row[schema::table("alumnos").indexOf("documento")].toString());
  });
  EXPECT_EQ(whole, listed);
  QWidget opener;
  auto* s = new BackupScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  StudentGrid* g = s->grid();
  // Fewer than 600 rows right after opening shows that the grid has read just a first part;
  // without this the scrolling below would prove nothing.
  EXPECT_LT(g->records()->rowCount(), 600);
  // The limit of 20 rounds turns a grid that stops reading into a failed comparison instead of an
  // endless loop.
  for (int tries = 0; tries < 20 && g->records()->rowCount() < 600; ++tries) {
    test::input::clickCell(g, 0, 5);
    test::input::key(Qt::Key_End, Qt::ControlModifier);
  }
  QStringList shown;
  for (int r = 0; r < g->records()->rowCount(); ++r) shown.append(g->records()->row(r).text("documento"));
  // Comparing the full lists catches a missing row, a repeated one and a wrong order at once,
  // since the documents are unique.
  EXPECT_EQ(shown, listed);
  delete s;
}

TEST(BackupScreen, GenerarWritesTheDaysFolderOnceTheInstallationHoldsData) {
  test::TempInstall in;
  in.setUp();
  QWidget opener;
  {
    // A fresh installation has nothing of its own to save.
    auto* s = new BackupScreen(in.db(), &opener);
    // Qt deletes a widget with this attribute when it closes. Turning it off keeps s valid after
    // "salir" and leaves the one deletion to the test.
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    s->open();
    EXPECT_FALSE(test::enabled(s, "generar"));
    test::click(s, "salir");
    EXPECT_TRUE(in.messages.shown.isEmpty());
    delete s;
  }
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}, {"descripci1", "Bachiller"}});
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "PEÑA"}, {"tipodoc", 1},
                        {"documento", "20111222"}, {"carrera", 10}});
  auto* s = new BackupScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  EXPECT_TRUE(QFileInfo(paths::backupFolder()).isDir());
  ASSERT_TRUE(test::enabled(s, "generar"));
  ASSERT_EQ(s->grid()->records()->rowCount(), 1);
  // The header stores just the codes 1 and 10; the texts come from the matching tipodoc and
  // carreras rows inserted above.
  EXPECT_EQ(s->grid()->records()->row(0).text("destipo"), "DNI");
  EXPECT_EQ(s->grid()->records()->row(0).text("descripci1"), "Bachiller");

  // Refusing the question must leave nothing on disk, so the day's folder is checked before the
  // run that is let through.
  in.messages.answer({box::AnswerNo});
  test::click(s, "generar");
  // The folder is named after the current day alone, for example 20240305 for 5 March 2024.
  const QString day = QDir(paths::backupFolder()).filePath(QDate::currentDate().toString("yyyyMMdd"));
  EXPECT_FALSE(QFileInfo::exists(day));

  // Clearing restarts the record, so the size of 2 and index 1 below count this click's messages
  // and not those of the refused one.
  in.messages.clear();
  test::click(s, "generar");
  ASSERT_EQ(in.messages.shown.size(), 2);
  EXPECT_EQ(in.messages.shown[1].text,
            "En " + QDir::toNativeSeparators(day) + " Se ha Realizado una copia de las Tablas del Sistema.");
  EXPECT_EQ(in.messages.shown[1].title, "Resguardo de Información");
  EXPECT_TRUE(QFileInfo::exists(QDir(day).filePath("TIPODOC.dbf")));
  EXPECT_FALSE(test::enabled(s, "generar"));
  EXPECT_EQ(s->grid()->records()->rowCount(), 0);
  in.messages.clear();
  test::click(s, "salir");
  EXPECT_TRUE(in.messages.shown.isEmpty());
  EXPECT_TRUE(opener.isEnabled());
  delete s;
}

TEST(RestoreScreen, RestaurarIsReadyOnlyForALoadedFolderWithStudents) {
  test::TempInstall in;
  in.setUp();
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"principal", 1}});
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}});
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "PEÑA"}, {"tipodoc", 1},
                        {"documento", "20111222"}, {"carrera", 10}});
  // This folder has to be written before the DELETE, as it is the one that holds the student.
  // "sin" and "rota" are written after it and hold none; "rota" also loses one file.
  const QString full = QDir(in.root()).filePath("con");
  backup::writeBackupFiles(in.db(), full);
  in.db().exec("DELETE FROM alumnos");
  const QString empty = QDir(in.root()).filePath("sin");
  backup::writeBackupFiles(in.db(), empty);
  const QString broken = QDir(in.root()).filePath("rota");
  backup::writeBackupFiles(in.db(), broken);
  QFile::remove(QDir(broken).filePath("MATERIAS.dbf"));

  QWidget opener;
  auto* s = new RestoreScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  EXPECT_EQ(in.messages.last(), "Ubique en la carpeta '" + QDir::toNativeSeparators(paths::backupFolder() + "/") +
                                    "' la carpeta con la fecha del resguardo");
  EXPECT_FALSE(test::enabled(s, "restaurar"));

  struct Step {
    QString folder;
    int students;
    bool ready;
  };
  // The full folder comes before each of the other two, so the grid and the button must go from
  // loaded back to empty. A list left over from the previous folder would show as 1 row instead of
  // 0.
  for (const Step& step : {Step{full, 1, true}, Step{empty, 0, false}, Step{full, 1, true}, Step{broken, 0, false}}) {
    in.messages.clear();
    in.messages.answerFolder(step.folder);
    test::click(s, "ubicar");
    EXPECT_EQ(s->grid()->records()->rowCount(), step.students) << step.folder.toStdString();
    EXPECT_EQ(test::enabled(s, "restaurar"), step.ready) << step.folder.toStdString();
  }
  // Each step clears the messages first, so this and the dialog check below see just the broken
  // folder's.
  EXPECT_TRUE(in.messages.last().startsWith("Falta el archivo MATERIAS.dbf"));
  EXPECT_EQ(in.messages.dialogs.value(0), "Selecciona la Carpeta | " + paths::backupFolder() + " | Archivos de Reguardo");

  in.messages.answerFolder(full);
  test::click(s, "ubicar");
  in.messages.clear();
  test::click(s, "restaurar");
  ASSERT_EQ(in.messages.shown.size(), 2);
  EXPECT_TRUE(in.messages.shown[1].text.startsWith(
      "Se ha restaurado la información de los archivos : ALUMNOS ,ESTABLECIMIENTOS ,CARRERAS ,ASIGNATURAS ,"
      "ANALITICOS e IMPRESIONES\nLas tablas anteriores quedaron guardadas en "));
  // The table was emptied before the screen opened, so this one row can only come from the files.
  EXPECT_EQ(in.db().count("alumnos"), 1);
  // The mark was 1 when the files were written: a restore from the table files resets it, while
  // the rescue folder's restore in the next test keeps it.
  EXPECT_EQ(in.db().count("establecimientos", "principal = 1"), 0);
  EXPECT_FALSE(test::enabled(s, "restaurar"));
  EXPECT_EQ(s->grid()->records()->rowCount(), 0);
  in.messages.clear();
  test::click(s, "salir");
  EXPECT_TRUE(in.messages.shown.isEmpty());
  delete s;
}

// The first start's rescue folder holds the database itself: every header is
// listed, and the restore brings every row back as it was.
TEST(RestoreScreen, ARescueFolderIsListedAndRestoredWhole) {
  test::TempInstall in;
  in.setUp();
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"principal", 1}});
  // The test adds no tipodoc or carreras row for codes 7 and 10, yet the header must still be
  // listed.
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "PEÑA"}, {"tipodoc", 7},
                        {"documento", "20111222"}, {"carrera", 10}, {"exportado", 1}});
  const QString folder = rescue::save(in.db());
  in.db().exec("DELETE FROM alumnos");
  // A copy without one table: the restore empties it and says so.
  Database(QDir(folder).filePath("validez.db"), ":memory:").exec("DROP TABLE margenes");
  // The stored table must hold rows here, or the zero count after the restore would not show that
  // it was emptied.
  ASSERT_GT(in.db().count("margenes"), 0);

  QWidget opener;
  auto* s = new RestoreScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  in.messages.answerFolder(folder);
  test::click(s, "ubicar");
  ASSERT_EQ(s->grid()->records()->rowCount(), 1);
  EXPECT_EQ(s->grid()->records()->row(0).text("apellido"), "PEÑA");
  ASSERT_TRUE(test::enabled(s, "restaurar"));

  in.messages.clear();
  test::click(s, "restaurar");
  ASSERT_EQ(in.messages.shown.size(), 2);
  EXPECT_TRUE(in.messages.shown[1].text.startsWith(
      "Se ha restaurado la información de todas las tablas del resguardo\nEl resguardo no tenía la tabla margenes, "
      "que quedó vacía\nLas tablas anteriores quedaron guardadas en "))
      << in.messages.shown[1].text.toStdString();
  EXPECT_EQ(in.db().count("alumnos", "exportado = 1"), 1);
  EXPECT_EQ(in.db().count("establecimientos", "principal = 1"), 1);
  EXPECT_EQ(in.db().count("margenes"), 0);
  EXPECT_FALSE(test::enabled(s, "restaurar"));
  EXPECT_EQ(s->grid()->records()->rowCount(), 0);
  delete s;
}

// Both kinds of folder list more headers than the grid reads at a time: the
// rows come as the list is scrolled, each once, in the folder's order (the
// records of "ALUMNOS" but a deleted one, as an independent reader sees
// them; a rescue copy's by surname and names).
TEST(RestoreScreen, ALongFolderIsListedAsItIsScrolled) {
  test::TempInstall in;
  in.setUp();
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"principal", 1}});
  addLongList(in);
  const QString files = QDir(in.root()).filePath("archivos");
  backup::writeBackupFiles(in.db(), files);
  {
    // The 5th record marked deleted, as another program leaves it.
    QFile f(QDir(files).filePath("ALUMNOS.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(12);
    // A DBF header keeps its own length in bytes 8 and 9 and the record length in 10 and 11, low
    // byte first: 0x41 0x01 is 65 + 256 = 321. The quint8 casts keep bytes above 127 from turning
    // negative.
    const int headerSize = quint8(head[8]) | quint8(head[9]) << 8, recordSize = quint8(head[10]) | quint8(head[11]) << 8;
    // Records follow the header back to back, so the 5th starts after four whole ones: with a
    // header of 321 and records of 100 bytes, at 721.
    ASSERT_TRUE(f.seek(headerSize + 4 * recordSize));
    // The first byte of a DBF record is its deletion flag, and an asterisk marks it deleted. The
    // end of the block closes the file, so the change is on disk before Python reads it.
    ASSERT_EQ(f.write("*"), 1);
  }
  // The reader leaves out deleted records. Trimming drops the final newline, which would otherwise
  // add an empty entry to the split list.
  const QStringList inFile =
      test::python("import dbfread, sys\n"
                   "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'): print(r['DOCUMENTO'])\n",
                   {QDir(files).filePath("ALUMNOS.dbf")})
          .trimmed()
          .split('\n');
  ASSERT_EQ(inFile.size(), 599);
  QStringList bySurname;
  // The rowid settles equal names by insertion order. The deletion mark touched only the file, so
  // this list still has 600 entries against the file's 599.
  for (const QVariantList& r : in.db().rows("SELECT documento FROM alumnos ORDER BY apellido, nombres, rowid"))
    bySurname.append(r[0].toString());
  const QString rescued = rescue::save(in.db());

  QWidget opener;
  auto* s = new RestoreScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  // One screen loads both folders in turn, so the second list must fully replace the first, which
  // has been scrolled to its end by then.
  for (const auto& [folder, expected] : {std::pair{files, inFile}, std::pair{rescued, bySurname}}) {
    SCOPED_TRACE(folder.toStdString());
    in.messages.answerFolder(folder);
    test::click(s, "ubicar");
    StudentGrid* g = s->grid();
    EXPECT_LT(g->records()->rowCount(), expected.size());
    // listedRows gives the folder's total at once, while rowCount grows only as rows are read.
    EXPECT_EQ(g->listedRows(), expected.size());
    EXPECT_TRUE(test::enabled(s, "restaurar"));
    for (int tries = 0; tries < 20 && g->records()->rowCount() < expected.size(); ++tries) {
      test::input::clickCell(g, 0, 5);
      test::input::key(Qt::Key_End, Qt::ControlModifier);
    }
    QStringList shown;
    for (int r = 0; r < g->records()->rowCount(); ++r) shown.append(g->records()->row(r).text("documento"));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(g->records()->row(0).text("destipo"), "DNI");
  }
  delete s;
}

}  // namespace
}  // namespace cal
