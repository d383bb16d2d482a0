/*
 * Checks how the import of a previous database handles inconsistent data: offending rows go to
 * workbooks, the user is told where they are and is asked whether to go on. Two tests run the
 * setup on with-errors.mdb, one answering No and one Yes; the third calls ConsistencyCheck
 * directly with tables made in memory to overflow a sheet. The workbooks are read back with xlrd
 * through a Python script, so what is compared is what another program reads from them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"
#include "conversion/ConsistencyCheck.h"
#include "store/Marker.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousFixture.h"
#include "support/Python.h"
#include "support/TempInstall.h"

using namespace cal;
using test::dump;

namespace {

// The header's size, first and last names, then the chosen columns of every
// row, as xlrd reads the workbook.
QStringList workbook(const QString& path, const QString& columns) {
  // Columns are found by header name, so their position doesn't matter. Whole numbers print
  // without decimals, dates as year-month-day, booleans as yes or no, which gives rows such as
  // RUIZ|1996-06-06|no|0. Writing UTF-8 bytes keeps accents whatever the console encoding is. The
  // expected lists have no empty last item, so this counts on test::python dropping the final line
  // break.
  const QString out = test::python(
      "import sys, xlrd\n"
      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
      "head = s.row_values(0)\n"
      "cols = [head.index(c) for c in sys.argv[2].split(',')]\n"
      "def v(c):\n"
      "    if c.ctype == xlrd.XL_CELL_NUMBER and c.value == int(c.value): return str(int(c.value))\n"
      "    if c.ctype == xlrd.XL_CELL_DATE: return '%04d-%02d-%02d' % xlrd.xldate_as_tuple(c.value, 0)[:3]\n"
      "    if c.ctype == xlrd.XL_CELL_BOOLEAN: return 'yes' if c.value else 'no'\n"
      "    return str(c.value)\n"
      "sys.stdout.buffer.write(('%d %s %s\\n' % (len(head), head[0], head[-1])).encode('utf-8'))\n"
      "for r in range(1, s.nrows):\n"
      "    sys.stdout.buffer.write(('|'.join(v(s.cell(r, c)) for c in cols) + '\\n').encode('utf-8'))\n",
      {path, columns});
  return out.split('\n');
}

}  // namespace

TEST(ConsistencyCheck, ErrorsGoToWorkbooksAndNoLeavesEverythingAsItWas) {
  test::TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "00"}});
  m.closeDb();
  // The marker goes but the database with 7654321 stays, so the end of the test can show that No
  // left it untouched.
  QFile::remove(paths::markerFile());
  const QString desktop = QDir(m.root()).filePath("home/Escritorio");
  QDir().mkpath(desktop);
  // With both desktop folders there, Escritorio must be the one used; the last check of the test
  // looks in Desktop.
  QDir().mkpath(QDir(m.root()).filePath("home/Desktop"));
  const QByteArray mdb = test::putPreviousDatabase("with-errors.mdb");
  // Taken after the previous database is in place, so that comparing it later shows just what the
  // run did.
  const QStringList before = QDir(paths::installFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

  // 7 is the No to the question in the third box; the two boxes before it just inform.
  m.messages.answer({7});
  QStringList progress;
  EXPECT_EQ(test::runSetup(&progress).outcome, FirstRunSetup::Outcome::EndProgram);

  ASSERT_EQ(m.messages.shown.size(), 3);
  EXPECT_EQ(m.messages.shown[0].text, "Existen errores de Consistencia de Información");
  EXPECT_EQ(m.messages.shown[0].type, 48);
  EXPECT_EQ(m.messages.shown[0].title, "Se ha producido un error");
  EXPECT_EQ(m.messages.shown[1].text, "Las Planillas Excel con los errores se han copiado en el Escritorio de su PC");
  EXPECT_EQ(m.messages.shown[1].type, 64);
  EXPECT_EQ(m.messages.shown[1].title, "Información");
  EXPECT_EQ(m.messages.shown[2].text, " Continúa la Importación ? ");
  EXPECT_EQ(m.messages.shown[2].type, 292);
  EXPECT_EQ(progress.size(), 11);

  // No: the install folder, its database and the previous database are as they were.
  EXPECT_EQ(QDir(paths::installFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_FALSE(marker::exists());
  EXPECT_TRUE(QDir(paths::backupFolder()).isEmpty());
  EXPECT_EQ(test::fileBytes(paths::previousDatabase()), mdb);
  EXPECT_EQ(dump(m.db(), "SELECT cue FROM establecimientos"), QStringList{"7654321"});

  // The first item describes the header: 27 columns from CUE to ERROR, the reason being in the
  // last one.
  EXPECT_EQ(workbook(desktop + "/ERRORES_ALUMNOS.xls", "APELLIDO,FECHANACIMIENTO,IMPRESO,NROTITULO,ERROR"),
            QStringList({"27 CUE ERROR", "RUIZ|1996-06-06|no|0|Establecimiento Inexistente",
                         "SOSA|1997-02-02|no|0|Tipo de documento Inexistente",
                         "DÍAZ|1998-09-09|no|0|Código de Carrera Inexistente",
                         "MOLINA|1988-04-04|yes|8|Falta Registro de Impresión"}));
  // Rows are grouped by check, not by grade line, so the same values can come up again under
  // another error, as 1|5.123.456|1|1 does.
  EXPECT_EQ(
      workbook(desktop + "/ERRORES_ANALITICOS.xls", "CUE_ANEXO,NRODOCUMENTO,COD_CARRERA,COD_ASIGNATURA,ERROR"),
      QStringList(
          {"14 CUE ERROR", "1|5.123.456|1|1|No existe Alumno",
           "1|5.123.456|1|1|Código de Carrera Inexistente para este Alumno",
           "1|22.333.444|3|1|Código de Carrera Inexistente para este Alumno",
           "1|41.222.333|2|5|Código de Carrera Inexistente", "1|22.333.444|1|5|Código de Asignatura Inexistente",
           "0|5.123.456|2|1|Código de Establecimiento Inexistente", "0|5.123.456|2|2|Tipo de Condición Inexistente"}));
  EXPECT_EQ(workbook(desktop + "/ERRORES_ASIGNATURAS.xls", "CUE,COD_CARRERA,CODIGO,DESCRIPCION,ERROR"),
            QStringList({"7 CUE ERROR", "1.234.56|2|5|TALLER DE INFORMÁTICA|No existe Carrera"}));
  EXPECT_FALSE(QFileInfo::exists(QDir(m.root()).filePath("home/Desktop/ERRORES_ALUMNOS.xls")));
}

TEST(ConsistencyCheck, YesConvertsWithWorkbooksInTheInstallFolderWhenThereIsNoDesktop) {
  test::TempInstall m;  // its home has neither Escritorio nor Desktop
  test::putPreviousDatabase("with-errors.mdb");
  // 6 is the Yes to the same question.
  m.messages.answer({6});
  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);

  ASSERT_EQ(m.messages.shown.size(), 3);
  EXPECT_EQ(m.messages.shown[1].text, "Las Planillas Excel con los errores se han copiado en la carpeta " +
                                          QDir::toNativeSeparators(paths::installFolder()) +
                                          " (no se encontró el Escritorio de su PC)");
  for (const char* name : {"ERRORES_ALUMNOS", "ERRORES_ANALITICOS", "ERRORES_ASIGNATURAS"})
    EXPECT_TRUE(QFileInfo::exists(QDir(paths::installFolder()).filePath(QString(name) + ".xls"))) << name;
  EXPECT_TRUE(marker::exists());

  // The reported rows convert by the conversion's own rules: L10 and L11 have
  // no converted student; L12 and L13 are written; L14 and L15 repeat the
  // keys of L8 and L9, whose lines stay.
  Database& db = m.db();
  EXPECT_EQ(db.count("alumnos"), 7);
  // The first six lines are left out here; these four make up the 10 counted below. A subject that
  // doesn't exist leaves the description empty, as for 22333444, and the line reported for its
  // condition is still written, with condition 2.
  EXPECT_EQ(
      dump(db,
           "SELECT cue, anexo, documento, carrera, asigna, descripcio, califica, establecim, condicion "
           "FROM analitico WHERE rowid > 6 ORDER BY rowid"),
      QStringList({"1234567|00|5123456|2|1|PROGRAMACIÓN I|9.25|1|1", "1234567|00|5123456|2|2|BASES DE DATOS|0|1|2",
                   "0123456|01|41222333|2|5|TALLER DE INFORMÁTICA|8|1|1", "0123456|01|22333444|1|5||6|1|1"}));
  EXPECT_EQ(db.count("analitico"), 10);
  EXPECT_EQ(dump(db, "SELECT documento, nrotitulo, carrera FROM impresiones WHERE rowid = 4"),
            QStringList{"33444555|9|0"});
  // EX has no establishment row, so the fix-ups give its document types no "OTRO".
  EXPECT_EQ(dump(db, "SELECT cue, anexo, codigo, descrip FROM tipodoc WHERE anexo = '02' ORDER BY codigo"),
            QStringList{"0123456|02|1|DNI"});
}

// More offending rows than a sheet holds: the workbook keeps the first ones,
// the user is told how many there were, and the question is still asked.
TEST(ConsistencyCheck, AWorkbookThatCannotHoldEveryRowIsCutAndSaysSo) {
  test::TempInstall m;
  QDir().mkpath(QDir(m.root()).filePath("home/Escritorio"));
  // Tables other than analitico come back with these columns and no rows, so no student, career,
  // subject, establishment or condition is found.
  const QHash<QString, QStringList> columns = {
      {"alumnos", {"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "COD_CARRERA", "NROTITULO", "IMPRESO"}},
      {"establecimientos", {"CUE", "CUE_ANEXO"}},
      {"tipos_documento", {"CUE", "CUE_ANEXO", "CODIGO"}},
      {"carreras", {"CUE", "CUE_ANEXO", "CODIGO"}},
      {"impresiones", {"CUE", "CUE_ANEXO", "NROTITULO", "TIPODOCUMENTO", "NRODOCUMENTO"}},
      {"analitico",
       {"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "COD_CARRERA", "COD_ASIGNATURA", "COD_ESTABLECIMIENTO",
        "COD_CONDICION"}},
      {"asignaturas", {"CUE", "CUE_ANEXO", "COD_CARRERA", "CODIGO"}},
      {"establecimientos_grilla", {"CUE", "CUE_ANEXO", "CODIGO"}},
      {"tipos_condicion", {"CUE", "CUE_ANEXO", "CODIGO"}}};
  // Each grade line breaks the six checks of grade lines: 6 x 2800 rows.
  OdbcResult lines{columns["analitico"], {}};
  // Values follow the column order above; i is NRODOCUMENTO, so the 2800 lines differ.
  for (int i = 0; i < 2800; ++i) lines.rows.append({"1", "0", 1, QString::number(i), 1, 1, 1, 1});
  PreviousTables tables([&](const QString& name) {
    return name.toLower() == "analitico" ? lines : OdbcResult{columns.value(name.toLower()), {}};
  });
  // The check runs without the setup around it, so messages are returned for inspection instead of
  // being shown.
  const CheckFindings found = ConsistencyCheck(tables, [](const QString&) {}).run();
  QStringList told;
  for (const Message& message : found.messages) told.append(message.text);
  // 6 x 2800 makes 16800 findings; the header takes one of the sheet's 16384 rows, which leaves
  // 16383.
  EXPECT_TRUE(told.contains("La planilla ERRORES_ANALITICOS muestra los primeros 16383 de los 16800 registros con errores"))
      << told.join(" / ").toStdString();
  EXPECT_TRUE(found.askToGoOn);
  EXPECT_EQ(test::python("import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).nrows)",
                         {QDir(m.root()).filePath("home/Escritorio/ERRORES_ANALITICOS.xls")}),
            "16384");
}
