/*
 * Runs the whole first start on a previous Access database file and checks what it leaves behind:
 * messages, progress, marker, error file and converted rows. Each test puts a file where the
 * program looks for it, calls runSetup, and reads the result through TempInstall and the paths
 * functions. The first test fixes the full outcome of a good run; the later ones cover a renamed
 * column, an unreadable file, damaged files and an awkward install path. After a refusal the
 * marker must be absent and the previous database unchanged byte for byte, because the next start
 * depends on both.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"
#include "store/Marker.h"
#include "conversion/PreviousFixture.h"
#include "support/TempInstall.h"

using namespace cal;
using test::dump;

namespace {

// Gives the progress texts of one table, counted from 1: "CARRERAS" with 2 rows gives "CARRERAS :
// Registro 1" and "CARRERAS : Registro 2". Zero rows give an empty list.
QStringList numbered(const QString& label, int rows) {
  QStringList out;
  for (int i = 1; i <= rows; ++i) out.append(label + " : Registro " + QString::number(i));
  return out;
}

}  // namespace

TEST(Conversion, CleanPreviousDatabaseBecomesTheNewTables) {
  test::TempInstall m;
  test::putPreviousDatabase("clean.mdb");
  QStringList progress;
  ASSERT_EQ(test::runSetup(&progress).outcome, FirstRunSetup::Outcome::Done);
  // A fatal check, because shown[0] is read next and an index into an empty list would bring the
  // whole test program down.
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_EQ(m.messages.shown[0].text, "Validación Correcta de Consistencia de Información");
  EXPECT_EQ(m.messages.shown[0].type, 48);
  EXPECT_EQ(m.messages.shown[0].title, "Finalización de Validación");
  EXPECT_TRUE(marker::exists());
  Database& db = m.db();

  // The consistency checks all report before the first row is converted, so a check that fails
  // does so while no new row has been stored.
  QStringList expectedProgress = {"Validación Alumnos - Establecimientos",
                                  "Validación Alumnos - Tipos de documento",
                                  "Validación Alumnos - Carreras",
                                  "Validación Alumnos - Impresiones",
                                  "Validación Analiticos - Alumnos",
                                  "Validación Analiticos - Alumnos - Carreras",
                                  "Validación Analiticos - Carreras",
                                  "Validación Analiticos - Asignaturas",
                                  "Validación Analiticos - Grilla_Establecimientos",
                                  "Validación Analiticos - Tipos_Condicion",
                                  "Validación Asignaturas - Carreras"};
  // The counts are of rows read, not of rows stored: ALUMNOS reports 4 although three students are
  // kept, and ANALITICO 9 although eight lines are.
  expectedProgress += numbered("ALUMNOS", 4) + numbered("ANALITICO", 9) + numbered("IMPRESIONES", 3) +
                      numbered("CARRERAS", 2) + numbered("ASIGNATURAS", 6) + numbered("ESTABLECIMIENTOS", 2) +
                      numbered("GRILLA ESTABLEC.", 4) + numbered("CONDICION", 5) + numbered("TIPOS DOCUM.", 5);
  // The gap check follows the step that adds OTRO. OTRO takes the code after the highest one, so
  // it opens no gap of its own, and the fillers end up behind it in rowid order. The run closes
  // with an empty text.
  expectedProgress += QStringList{"Seteando Códigos de Materias",
                                  "Seteando \"OTRO\" en Tablas Básicas",
                                  "Seteando \"OTRO\" en Tablas Básicas",
                                  "Verificando consecutividad en Tablas Básicas - Condicion",
                                  "Verificando consecutividad en Tablas Básicas - Grilla Estab.",
                                  "Verificando consecutividad en Tablas Básicas - Tipos Documento",
                                  "Verificando consecutividad en Tablas Básicas - Tipos Calif.",
                                  ""};
  EXPECT_EQ(progress, expectedProgress);

  // dump joins the fields of a row with bars, so an empty field shows as two bars side by side.
  // The expected rows also fix the form of the keys, seven characters for cue and two for anexo.
  EXPECT_EQ(dump(db,
                 "SELECT cue, anexo, normativa, descripcio, domicilio, ciudad, provincia, cartera, area, principal, "
                 "cupon, serie FROM establecimientos ORDER BY rowid"),
            QStringList({"0123456|01|Res. 1234/05 CGE|ESCUELA NORMAL SUPERIOR Nº 1|Av. San Martín 1050|Paraná|2|"
                         "Ministerio de Educación|Dirección de Educación Superior|0|1|0",
                         "1234567|00|Dto. 88/99|INSTITUTO TÉCNICO SUPERIOR|Belgrano 250|Ushuaia|30|"
                         "Ministerio de Educación|Dirección de Educación Técnica|0|1|0"}));

  // S3 (ABM "B") is left out; S4's surname is cut to the field.
  EXPECT_EQ(dump(db,
                 "SELECT cue, anexo, apellido, nombres, tipodoc, documento, lugarnac, fechanac, promedio, "
                 "observacio, fechagre, libromatr, foliolibr, fechaotor, carrera, cerrado, impreso, fechacerr, "
                 "fechaimpr, validacion, acta, copia, nrotitulo, exportado, fechalta, fechmodi, fechbaja "
                 "FROM alumnos ORDER BY rowid"),
            QStringList({"0123456|01|GÓMEZ|María Inés|1|22333444|Paraná|1985-03-14|7.85|Aprob, con 810|2008-12-15|3|45|"
                         "2009-03-01|1|1|1|2009-02-20 00:00:00|2009-03-01 11:45:10|A1B2C3D4|12|1|1|0|"
                         "2008-12-20 09:00:00||",
                         "0123456|01|PEREZ|Juan Carlos|1|30111222|Diamante|1990-07-01|0|||4|10||1|0|0|||||0|0|0|"
                         "2010-05-05 14:00:00|2010-05-05 14:00:00|",
                         "1234567|00|FERNÁNDEZ DE LA SANTÍSIMA|Pedro|1|5123456|Río Grande|1979-11-02|8.5|"
                         "APROBÓ CON DISTINCIÓN|2011-12-10|1|3|2012-03-15|2|1|1|2012-03-10 00:00:00|"
                         "2012-03-15 09:20:30|Z9Y8X7|5|1|7|1|2011-12-12 10:00:00||"}));

  // L7 belongs to the student left out. Grade texts are matched whole, so
  // APROB is a grade type of its own beside APROBADO.
  EXPECT_EQ(dump(db,
                 "SELECT cue, anexo, tipodoc, documento, ano, carrera, asigna, descripcio, califica, califica2, "
                 "condicion, mesasigna, anoasigna, establecim, nrotitulo FROM analitico ORDER BY rowid"),
            QStringList({"0123456|01|1|22333444|1|1|1|PEDAGOGÍA|7.5|0|1|12|2005|1|1",
                         "0123456|01|1|22333444|1|1|2|DIDÁCTICA GENERAL|8|0|1|3|2006|1|1",
                         "0123456|01|1|22333444|2|1|3|PSICOLOGÍA EDUCACIONAL|0|2|3|7|2006|2|1",
                         "0123456|01|1|22333444|3|1|4|PRÁCTICA DOCENTE III|10|0|1|11|2007|1|1",
                         "0123456|01|1|30111222|1|1|1|PEDAGOGÍA|0|3|2|0|2009|1|0",
                         "0123456|01|1|30111222|1|1|2|DIDÁCTICA GENERAL|0|4|1|2|2010|1|0",
                         "1234567|00|1|5123456|1|2|1|PROGRAMACIÓN I|9.25|0|1|12|2010|1|7",
                         "1234567|00|1|5123456|2|2|2|BASES DE DATOS|0|2|2|7|2011|1|7"}));
  // fechalta is not part of the dump above; here it is only required to be filled in every line.
  EXPECT_EQ(db.count("analitico", "fechalta IS NULL"), 0);
  // Codes count from 1 within each establishment, so APROBADO is 2 in both. In the lines above a
  // grade is either a number in califica or one of these codes in califica2, with 0 in the other:
  // student 30111222 has 3 for APROB and 4 for AUSENTE.
  EXPECT_EQ(dump(db, "SELECT cue, anexo, codigo, descrip, elegir FROM tipocali ORDER BY rowid"),
            QStringList({"0123456|01|1|OTRO|0", "0123456|01|2|APROBADO|0", "0123456|01|3|APROB|0",
                         "0123456|01|4|AUSENTE|0", "1234567|00|1|OTRO|0", "1234567|00|2|APROBADO|0"}));

  // carrera, the last field, comes from the matching student: 22333444 gives 1 and 5123456 gives
  // 2. Two printings of one title stay two rows, told apart here by impreso, paper number and
  // annulment.
  EXPECT_EQ(dump(db,
                 "SELECT cue, anexo, tipodoc, documento, nrotitulo, impreso, impresofec, papelserie, papelnumer, "
                 "imprepag1, imprepag2, imprepag3, imprepag4, cod_copia, anulado, anuladofec, observacio, carrera "
                 "FROM impresiones ORDER BY rowid"),
            QStringList({"0123456|01|1|22333444|1|0|2009-02-28 15:10:00|2008|122|1|0|0|0|1|1|2009-02-28 16:00:00|"
                         "Papel dañado|1",
                         "0123456|01|1|22333444|1|1|2009-03-01 11:45:10|2008|123|1|1|1|1|1|0|||1",
                         "1234567|00|1|5123456|7|1|2012-03-15 09:20:30|2017|4567|1|1|0|0|1|0|||2"}));

  // materia: the counter reset after the conversion gives each program its highest subject code.
  EXPECT_EQ(dump(db,
                 "SELECT cue, anexo, codigo, tipotitulo, descripci1, descripci2, normaprob, normaratif, "
                 "nroinscrip, valideznac, materia FROM carreras ORDER BY rowid"),
            QStringList({"0123456|01|1|1|Profesor/a de Educación Primaria||Res. 456/10 CGE|Res. 789/11 CGE|RN-0001|"
                         "Res. ME 1588/12|4",
                         "1234567|00|2|2|Técnico Superior en Informática|Analista de Sistemas|Dto. 12/09||RN-0002|"
                         "Res. ME 2001/13|2"}));
  EXPECT_EQ(dump(db, "SELECT cue, anexo, ano, carrera, codigo, descripcio FROM asignaturas ORDER BY rowid"),
            QStringList({"0123456|01|1|1|1|PEDAGOGÍA", "0123456|01|1|1|2|DIDÁCTICA GENERAL",
                         "0123456|01|2|1|3|PSICOLOGÍA EDUCACIONAL", "0123456|01|3|1|4|PRÁCTICA DOCENTE III",
                         "1234567|00|1|2|1|PROGRAMACIÓN I", "1234567|00|2|2|2|BASES DE DATOS"}));
  // materias holds the same counters as the materia field of carreras: subjects 1 to 4 give 4 in
  // the first program, 1 and 2 give 2 in the second.
  EXPECT_EQ(dump(db, "SELECT cue, anexo, carrera, codigo FROM materias ORDER BY rowid"),
            QStringList({"0123456|01|1|4", "1234567|00|2|2"}));

  // The catalogues after the fix-ups: "OTRO" where missing, one filler per gap.
  EXPECT_EQ(
      dump(db, "SELECT cue, anexo, codigo, descrip, descrip2, elegir FROM grillaestable ORDER BY rowid"),
      QStringList({"0123456|01|1|ESTE ESTABLECIMIENTO|EST|1",
                   "0123456|01|2|INSTITUTO SUPERIOR DEL PROFESORADO|INSTITUTO|0", "0123456|01|4|OTRO|NVO|0",
                   "1234567|00|1|ESTE ESTABLECIMIENTO|EST|1", "1234567|00|2|OTRO|OTRO|0", "0123456|01|3|----|----|0"}));
  // Read in key order, E1's EQUIV. (stored last) keeps code 3 and SAB.ADQ. follows it.
  EXPECT_EQ(
      dump(db, "SELECT cue, anexo, codigo, descrip, elegir FROM condicion ORDER BY rowid"),
      QStringList({"0123456|01|1|REGULAR|1", "0123456|01|2|LIBRE|0", "0123456|01|3|EQUIV.|0", "0123456|01|4|SAB.ADQ.|0",
                   "1234567|00|1|REGULAR|1", "1234567|00|2|SAB.ADQ.|0", "0123456|01|5|OTRO|0", "1234567|00|3|OTRO|0"}));
  // The first establishment already has an OTRO at 4, so it gets just the filler at 3. The second
  // has none and gets it at 3, right after its highest code. "Pasaporte nuevo" keeps its text
  // because it is not in capitals.
  EXPECT_EQ(dump(db, "SELECT cue, anexo, codigo, descrip, elegir FROM tipodoc ORDER BY rowid"),
            QStringList({"0123456|01|1|DNI|0", "0123456|01|2|L.C.|0", "0123456|01|4|OTRO|0", "1234567|00|1|DNI|0",
                         "1234567|00|2|Pasaporte nuevo|0", "1234567|00|3|OTRO|0", "0123456|01|3|----|0"}));
}

// Renaming one column breaks one query, at two different stages. COD_CONDICION fails in a check,
// before a new database is made; CALIFFINAL fails when the transcript is read, after all four
// students have been converted, so the rows of those students must be undone. In both cases the
// user is told the step that failed and the path of the error file.
TEST(Conversion, FailedQueryWritesErrorFileAndTheNextStartTriesAgain) {
  struct Case {
    const char* column;   // renamed in the file
    const char* failure;  // the user's words for the step
    const char* lastProgress;
    bool databaseMade;  // the check runs before the earlier files go
  };
  for (const Case& c : {Case{"COD_CONDICION", "Error select Analiticos - Tipos_Condicion",
                             "Validación Analiticos - Tipos_Condicion", false},
                        Case{"CALIFFINAL", "Analitico de la base de datos anterior no tiene la columna CALIFFINAL",
                             "ALUMNOS : Registro 4", true}}) {
    SCOPED_TRACE(c.column);
    test::TempInstall m;
    // The bytes returned are kept to show below that the failed run left the user's file as it
    // was.
    const QByteArray patched = test::putPreviousDatabase("clean.mdb", c.column);
    QStringList progress;
    const auto result = test::runSetup(&progress);
    ASSERT_EQ(result.outcome, FirstRunSetup::Outcome::Stopped);
    // A fatal check, since refusal is dereferenced on the next line.
    ASSERT_TRUE(result.refusal);
    const QString told = result.refusal->text;
    EXPECT_TRUE(told.contains(c.failure)) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(paths::errorFile()))) << told.toStdString();
    EXPECT_EQ(progress.last(), c.lastProgress);

    const QString details = QString::fromLatin1(test::fileBytes(paths::errorFile()));
    // 42S22 is the ODBC state for a column that was not found. The error file must hold the
    // driver's own words and the column, but not the connection string, whose keyword DBQ carries
    // the path of the database.
    EXPECT_TRUE(details.contains("42S22")) << details.toStdString();
    EXPECT_TRUE(details.contains(c.column, Qt::CaseInsensitive)) << details.toStdString();
    EXPECT_FALSE(details.contains("DBQ", Qt::CaseInsensitive)) << details.toStdString();
    // Without the marker the next start sees a setup that is still to be made; the second half of
    // this test depends on that.
    EXPECT_FALSE(marker::exists());
    EXPECT_FALSE(QFileInfo::exists(paths::backupFolder()));
    EXPECT_EQ(test::fileBytes(paths::previousDatabase()), patched);
    EXPECT_EQ(QFileInfo::exists(paths::databaseFile()), c.databaseMade);
    if (c.databaseMade) {
      EXPECT_EQ(m.db().count("alumnos"), 0);  // nothing of a half conversion stays
    }
    // The next setup makes the database file again, so the connection opened by m.db() above has
    // to be closed first.
    m.closeDb();

    // Mended, the next start converts without finding anything to save first.
    test::putPreviousDatabase("clean.mdb");
    m.messages.clear();
    ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
    EXPECT_EQ(m.messages.texts(), QStringList{"Validación Correcta de Consistencia de Información"});
    EXPECT_TRUE(marker::exists());
    EXPECT_EQ(m.db().count("alumnos"), 3);
  }
}

// A file that exists and opens but is no Access database. The refusal must name it, and the run
// must end before a new database is made.
TEST(Conversion, UnreadablePreviousDatabaseStopsWithItsName) {
  test::TempInstall m;
  // QFile::open does not create folders, so the install folder has to exist first; mkpath also
  // succeeds when it already does.
  QDir().mkpath(paths::installFolder());
  QFile f(paths::previousDatabase());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, '\x5a'));
  f.close();

  const auto result = test::runSetup();
  EXPECT_EQ(result.outcome, FirstRunSetup::Outcome::Stopped);
  ASSERT_TRUE(result.refusal);
  EXPECT_TRUE(result.refusal->text.contains(QDir::toNativeSeparators(paths::previousDatabase())))
      << result.refusal->text.toStdString();
  EXPECT_FALSE(marker::exists());
  EXPECT_FALSE(QFileInfo::exists(paths::databaseFile()));
  EXPECT_EQ(test::fileBytes(paths::previousDatabase()), QByteArray(4096, '\x5a'));
}

// A file cut short or with its tail zeroed reads as fewer rows, or none,
// without a driver error: it is refused as damaged, nothing is written, and
// the whole file converts at the next start.
TEST(Conversion, DamagedPreviousDatabaseIsRefusedAndConvertsWhenWhole) {
  struct Case {
    const char* fixture;
    int keepPercent;  // of the file's bytes; 0 when whole pages are kept
    int keepPages;
    bool zeroTail;  // the bytes after those kept are zeroed, not cut
  };
  // A cut by percent can end inside a page, a cut by pages leaves whole ones. Both kinds are here
  // because a file that ends on a page boundary looks complete to a check of its length against
  // the page size.
  const QList<Case> cases = {
      {"clean.mdb", 67, 0, false},       {"clean.mdb", 82, 0, false},   {"with-errors.mdb", 75, 0, false},
      {"clean.mdb", 99, 0, false},       {"clean.mdb", 0, 50, false},   {"with-errors.mdb", 0, 55, false},
      {"clean.mdb", 0, 60, false},       {"clean.mdb", 0, 30, true},    {"clean.mdb", 0, 45, true},
      {"with-errors.mdb", 0, 55, true},  {"clean.mdb", 0, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2% %3 pages%4")
                     .arg(c.fixture)
                     .arg(c.keepPercent)
                     .arg(c.keepPages)
                     .arg(c.zeroTail ? " zeroed" : "")
                     .toStdString());
    test::TempInstall m;
    const QByteArray whole = test::putPreviousDatabase(c.fixture);
    // keepPages wins when it is not 0: 50 pages keep 204800 bytes. For the percentage the product
    // comes before the whole division, so 67 percent of 300050 bytes keeps 201033; dividing first
    // would lose the remainder and keep 201000.
    const qsizetype keep = c.keepPages ? qsizetype(c.keepPages) * 4096 : whole.size() * c.keepPercent / 100;
    // left returns everything when keep reaches the file's size. A fixture that shrinks below the
    // pages named in a case would therefore be tested undamaged.
    QByteArray damaged = whole.left(keep);
    // The zeros bring the file back to its full length, so its size alone cannot give the damage
    // away.
    if (c.zeroTail) damaged.append(QByteArray(whole.size() - keep, '\0'));
    {
      // The block ends the life of f, which flushes and closes the file before runSetup reads it.
      QFile f(paths::previousDatabase());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(damaged);
    }

    const auto result = test::runSetup();
    EXPECT_EQ(result.outcome, FirstRunSetup::Outcome::Stopped);
    ASSERT_TRUE(result.refusal);
    const QString told = result.refusal->text;
    // Just the beginning is fixed, with the path in it; the reason after the colon is left open,
    // as the cases damage the file in different ways.
    EXPECT_TRUE(told.startsWith("La base de datos anterior " + QDir::toNativeSeparators(paths::previousDatabase()) +
                                " está dañada: "))
        << told.toStdString();
    // The refusal comes back in result; the setup itself shows no message.
    EXPECT_EQ(m.messages.shown.size(), 0) << m.messages.texts().join(" / ").toStdString();
    EXPECT_FALSE(marker::exists());
    EXPECT_FALSE(QFileInfo::exists(paths::databaseFile()));
    EXPECT_EQ(test::fileBytes(paths::previousDatabase()), damaged);

    test::putPreviousDatabase(c.fixture);
    m.messages.answer({6});
    ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
    // The full count matters here, because a short read would give fewer students without any
    // error.
    EXPECT_EQ(m.db().count("alumnos"), QString(c.fixture) == "clean.mdb" ? 3 : 7);
  }
}

// The driver reads a private copy in the working folder: an install folder
// whose path the connection string cannot hold still converts, and the copy
// does not stay behind.
TEST(Conversion, InstallFolderWithASemicolonConverts) {
  // A semicolon ends a value in an ODBC connection string, so this path could not be written into
  // one as it stands.
  test::TempInstall m;
  // Has to come before putPreviousDatabase, so that the fixture is written to the same install
  // folder that the setup then reads.
  qputenv("ProgramFiles", QDir(m.root()).filePath("Archivos;de programa").toUtf8());
  const QByteArray mdb = test::putPreviousDatabase("clean.mdb");
  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  EXPECT_EQ(m.db().count("alumnos"), 3);
  EXPECT_EQ(test::fileBytes(paths::previousDatabase()), mdb);
  EXPECT_EQ(QDir(paths::workingFolder()).entryList({"*.mdb"}, QDir::Files), QStringList());
}
