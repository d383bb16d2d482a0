#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "backup/WholeBackup.h"
#include "exchange/ExportList.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "conversion/RescueBackup.h"
#include "support/StoredSnapshot.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

const QDateTime kStamp = datetext::stamp(QDate(2011, 5, 6), QTime(8, 15, 0));

// Rows that the 18-file restore would drop or reset: a principal
// establishment, a header already exported, a header without its document
// type, a program and a grade line with their withdrawal and title number.
void fill(test::TempInstall& in) {
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"descripcio", "Escuela Uno"},
                                 {"director", " Ana"}, {"principal", 1}, {"cupon", 1}});
  in.insert("establecimientos", {{"cue", "0900009"}, {"anexo", "00"}, {"descripcio", "Sin alumnos"}});
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}, {"descripci1", "Bachiller"},
                         {"descrip", "resumen"}, {"fechbaja", kStamp}});
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "PEÑA"}, {"nombres", "José"},
                        {"tipodoc", 1}, {"documento", "  20111222"}, {"carrera", 10}, {"exportado", 1}});
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "ALBA"}, {"tipodoc", 7},
                        {"documento", "30000000"}, {"carrera", 10}});
  in.insert("analitico", {{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "  20111222"},
                          {"carrera", 10}, {"ano", 1}, {"asigna", 1}, {"califica", 7.5}, {"nrotitulo", 3},
                          {"fechbaja", kStamp}});
}

// The first start's rescue folder of the filled installation, then the
// tables changed so that a restore that missed a table shows.
QString rescuedThenChanged(test::TempInstall& in) {
  in.setUp();
  fill(in);
  const QString folder = rescue::save(in.db());
  in.db().exec("DELETE FROM analitico");
  in.db().exec("UPDATE establecimientos SET principal = 0, descripcio = 'Cambiada'");
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 2}, {"descrip", "PASAPORTE"}});
  return folder;
}

TEST(WholeRestore, TheRescueFolderComesBackWholeAndTheSavedTablesUndoIt) {
  test::TempInstall in;
  in.setUp();
  fill(in);
  const QString rescued = test::storedSnapshot(in.db());
  const QString folder = rescue::save(in.db());
  in.db().exec("DELETE FROM analitico");
  in.db().exec("UPDATE establecimientos SET principal = 0, descripcio = 'Cambiada'");
  const QString changed = test::storedSnapshot(in.db());
  ASSERT_TRUE(backup::WholeBackup::holds(folder));

  backup::WholeBackup whole(in.db(), folder);
  // Every header is listed, the one without its document type too.
  const QList<Record> students = whole.students(exchange::studentListTable(), whole.studentKeys());
  ASSERT_EQ(students.size(), 2);
  EXPECT_EQ(students[0].text("apellido"), "ALBA");
  EXPECT_EQ(students[1].text("destipo"), "DNI");
  EXPECT_EQ(students[1].text("descripci1"), "Bachiller");

  const QString saved = whole.restore(paths::backupFolder(), kStamp);
  // Every row as it was, the principal establishment and every reset field too.
  EXPECT_EQ(test::storedSnapshot(in.db()), rescued);
  EXPECT_EQ(QFileInfo(saved).fileName(), "20110506_081500");

  // The tables saved before the restore are a whole backup too: restoring
  // them undoes it.
  ASSERT_TRUE(backup::WholeBackup::holds(saved));
  backup::WholeBackup(in.db(), saved).restore(paths::backupFolder(), kStamp);
  EXPECT_EQ(test::storedSnapshot(in.db()), changed);
}

// Each fault is found, or strikes, before anything stored changes for good.
TEST(WholeRestore, ARefusedOrFailedRestoreLeavesEveryTableAsItWas) {
  struct Case {
    const char* fault;
    std::function<void(const QString& copy)> spoil;
    QString failAt;
    QString message;
    bool fromInstallFolder = false;  // the folder of the database in use, chosen as a backup
  };
  const auto alter = [](const QString& sql) {
    return [sql](const QString& copy) {
      Database db(copy, ":memory:");
      db.exec(sql);
    };
  };
  const QList<Case> cases{
      {"a copy cut short",
       [](const QString& copy) {
         QFile f(copy);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.resize(f.size() / 2);
       },
       {}, "El archivo validez.db de la carpeta"},
      {"a file that is no database",
       [](const QString& copy) {
         QFile f(copy);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(4096, 'x'));
       },
       {}, "está dañado o no se puede leer"},
      {"a copy without transcript headers", alter("DROP TABLE alumnos"), {}, "no tiene la tabla alumnos"},
      // A value the copy's own column kept, where the stored table holds another type or width.
      {"a blob as cue", alter("UPDATE alumnos SET cue = x'00ff'"), {},
       "tiene en la tabla alumnos un dato de la columna cue que no es texto de 7 caracteres"},
      {"a text as a number", alter("UPDATE alumnos SET tipodoc = 'DNI' WHERE apellido = 'ALBA'"), {},
       "tiene en la tabla alumnos un dato de la columna tipodoc que no es número de 4 cifras"},
      {"a fraction where whole numbers are kept", alter("UPDATE analitico SET ano = 1.5"), {},
       "tiene en la tabla analitico un dato de la columna ano que no es número de 4 cifras"},
      {"a text too long", alter("UPDATE alumnos SET apellido = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"), {},
       "columna apellido que no es texto de 25 caracteres"},
      {"a number too wide", alter("UPDATE alumnos SET cerrado = 10"), {},
       "columna cerrado que no es número de 1 cifra"},
      {"a grade too wide", alter("UPDATE analitico SET califica = 100"), {},
       "columna califica que no es número de 5 cifras con 2 decimales"},
      {"a date that is no day", alter("UPDATE alumnos SET fechanac = '1985-02-30'"), {},
       "columna fechanac que no es fecha"},
      {"a date where a date-time is kept", alter("UPDATE tipodoc SET fechalta = '2011-05-06'"), {},
       "tiene en la tabla tipodoc un dato de la columna fechalta que no es fecha y hora"},
      {"a number as a date", alter("UPDATE establecimientos SET fechbaja = 20110506"), {},
       "tiene en la tabla establecimientos un dato de la columna fechbaja que no es fecha y hora"},
      {"a failure at the first table", {}, "establecimientos", "falla"},
      {"a failure after the grade lines", {}, "impresiones", "falla"},
      {"a failure at the last table", {}, "materias", "falla"},
      {"the database in use", {}, {}, "es la de la base de datos en uso, no una copia de seguridad", true},
  };
  for (const Case& c : cases) {
    test::TempInstall in;
    const QString folder = rescuedThenChanged(in);
    if (c.spoil) c.spoil(QDir(folder).filePath("validez.db"));
    const QString before = test::storedSnapshot(in.db());
    try {
      backup::WholeBackup whole(in.db(), c.fromInstallFolder ? paths::installFolder() : folder);
      whole.onTable = [&](const QString& table) {
        if (table == c.failAt) throw Error("falla");
      };
      whole.restore(paths::backupFolder(), kStamp);
      ADD_FAILURE() << c.fault << ": restored";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << c.fault << ": " << e.message().toStdString();
    }
    EXPECT_EQ(test::storedSnapshot(in.db()), before) << c.fault;
    // The copy is let go: the folder can be removed or restored again.
    EXPECT_EQ(in.db().rows("PRAGMA database_list").size(), 2) << c.fault;
  }
}

// A copy from an older installation gives back its own state: a column it
// lacks takes the stored table's empty value, a table it lacks (or holds
// with none of its fields) is emptied, since its rows would belong to other
// headers, and a table of its own is left out.
TEST(WholeRestore, AnOlderCopyRestoresWhatItHas) {
  test::TempInstall in;
  const QString folder = rescuedThenChanged(in);
  in.insert("analitico", {{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "99999999"},
                          {"carrera", 10}, {"ano", 1}, {"asigna", 1}, {"califica", 9}});
  {
    Database copy(QDir(folder).filePath("validez.db"), ":memory:");
    // A copy made before the mark of exports came had no look-up on it.
    copy.exec("DROP INDEX alumnos_porexportar");
    copy.exec("ALTER TABLE alumnos DROP COLUMN exportado");
    copy.exec("DROP TABLE tipodoc");
    copy.exec("DROP TABLE analitico");
    copy.exec("DROP TABLE margenes");
    copy.exec("CREATE TABLE margenes (otra TEXT)");
    copy.exec("INSERT INTO margenes VALUES ('x')");
    copy.exec("CREATE TABLE viejos (a TEXT)");
    copy.exec("INSERT INTO viejos VALUES ('x')");
  }
  backup::WholeBackup whole(in.db(), folder);
  EXPECT_EQ(whole.lacking(), (QStringList{"analitico", "margenes", "tipodoc"}));
  whole.restore(paths::backupFolder(), kStamp);
  Database& db = in.db();
  EXPECT_EQ(db.scalar("SELECT group_concat(exportado) FROM (SELECT exportado FROM alumnos ORDER BY rowid)").toString(),
            "0,0");
  EXPECT_EQ(db.count("tipodoc"), 0);
  EXPECT_EQ(db.count("analitico"), 0);
  EXPECT_EQ(db.count("margenes"), 0);
  EXPECT_EQ(db.count("establecimientos"), 2);
  EXPECT_FALSE(db.tableExists("viejos"));
}

}  // namespace
}  // namespace cal
