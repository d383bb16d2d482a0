#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "exchange/ExcelExport.h"
#include "store/Database.h"
#include "support/Python.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// A worksheet as xlrd reads it.
QJsonObject readBack(const QString& path, bool lastOnly = false) {
  const QString program = "import runpy, sys; runpy.run_path('" + QStringLiteral(CALDRIMO_TEST_SCRIPTS) +
                          "/read_xls.py', run_name='__main__')";
  QStringList args{path};
  if (lastOnly) args.append("--last");
  return QJsonDocument::fromJson(cal::test::python(program, args).toUtf8()).object();
}

QJsonValue v(const QJsonArray& rows, int row, int col) { return rows[row].toArray()[col].toObject()["v"]; }
QString t(const QJsonArray& rows, int row, int col) { return rows[row].toArray()[col].toObject()["t"].toString(); }
QString dateOf(const QJsonArray& rows, int row, int col) {
  const QJsonArray d = v(rows, row, col).toArray();
  return QString("%1-%2-%3 %4:%5").arg(d[0].toInt()).arg(d[1].toInt()).arg(d[2].toInt()).arg(d[3].toInt()).arg(d[4].toInt());
}

TEST(ExcelExport, BothWorksheetsReadBackWithTheirTextsNumbersAndDates) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExcelExport ex(install.db(), ExchangeFixture::kCue, ExchangeFixture::kAnexo);
  EXPECT_EQ(ex.listed(), 3);
  const QStringList paths = ex.write(install.root() + "/Alumnos", install.root() + "/Analiticos");
  ASSERT_EQ(paths, (QStringList{install.root() + "/Alumnos.xls", install.root() + "/Analiticos.xls"}));

  const QJsonObject students = readBack(paths[0]);
  EXPECT_EQ(students["biff"].toInt(), 21);
  EXPECT_EQ(students["ncols"].toInt(), 25);
  ASSERT_EQ(students["nrows"].toInt(), 4);
  const QJsonArray s = students["rows"].toArray();
  EXPECT_EQ(v(s, 0, 4).toString(), "tipodoc");
  EXPECT_EQ(v(s, 0, 24).toString(), "planilla");
  // Sorted by surname: GÓMEZ, then PÉREZ in both programs.
  struct Row { int row; QString surname, program; double serie, planilla; };
  for (const Row& r : {Row{1, "GÓMEZ", "BACHILLER 1", 0, 0}, Row{2, "PÉREZ", "BACHILLER 1", 2016, 6},
                       Row{3, "PÉREZ", "BACHILLER 2", 0, 0}}) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(v(s, r.row, 2).toString(), r.surname);
    EXPECT_EQ(v(s, r.row, 4).toString(), "DNI");
    EXPECT_EQ(v(s, r.row, 14).toString(), r.program);
    EXPECT_EQ(t(s, r.row, 23), "number");
    EXPECT_EQ(v(s, r.row, 23).toDouble(), r.serie);
    EXPECT_EQ(v(s, r.row, 24).toDouble(), r.planilla);
  }
  EXPECT_EQ(t(s, 1, 7), "date");
  EXPECT_EQ(dateOf(s, 1, 7), "2001-3-5 0:0");
  EXPECT_EQ(dateOf(s, 1, 17), "2023-4-30 14:5");
  EXPECT_EQ(v(s, 1, 8).toDouble(), 8.25);

  // Only the printed program gives lines: its two grade lines, once per
  // printing, the annulled one with its stamp; "1234" never meets "123"'s printings.
  const QJsonObject lines = readBack(paths[1]);
  EXPECT_EQ(lines["ncols"].toInt(), 19);
  ASSERT_EQ(lines["nrows"].toInt(), 5);
  const QJsonArray l = lines["rows"].toArray();
  struct Line { int row; QString subject; double number; bool annulled; };
  for (const Line& r : {Line{1, "LENGUA", 5, true}, Line{2, "LENGUA", 6, false}, Line{3, "MATEMÁTICA", 5, true},
                        Line{4, "MATEMÁTICA", 6, false}}) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(v(l, r.row, 3).toString(), "123");
    EXPECT_EQ(v(l, r.row, 5).toString(), "BACHILLER 1");
    EXPECT_EQ(v(l, r.row, 6).toString(), r.subject);
    EXPECT_EQ(v(l, r.row, 9).toString(), "REGULAR");
    EXPECT_EQ(v(l, r.row, 15).toDouble(), r.number);
    EXPECT_EQ(l[r.row].toArray()[17].isNull(), !r.annulled);
  }
  EXPECT_EQ(dateOf(l, 1, 17), "2023-5-2 10:0");
  EXPECT_EQ(l[1].toArray()[8].isNull(), true);  // a numeric grade has no grade-type text
}

// Stored documents that differ only by blanks at their ends are the same person's;
// a blank inside the number, or a longer number, is another one. The blanks
// are written past the store's own trimming, as older or copied rows may hold them.
TEST(ExcelExport, DocumentsMatchWholeOnceTheBlanksAtTheirEndsAreIgnored) {
  struct Case {
    const char* name;
    const char* table;  // whose "123" rows get the stored document below
    const char* stored;
    int lines;        // transcript lines of "123"
    double planilla;  // PÉREZ's paper form in program 1
  };
  for (const Case& c : {Case{"printings with blanks", "impresiones", "123   ", 4, 6},
                        Case{"headers with blanks", "alumnos", "123 ", 4, 6},
                        Case{"grade lines with blanks", "analitico", "123  ", 4, 6},
                        Case{"printings with blanks before", "impresiones", "  123", 4, 6},
                        Case{"headers with blanks around", "alumnos", " 123 ", 4, 6},
                        Case{"printings of another number", "impresiones", "123 4", 0, 0},
                        Case{"printings of a shorter number", "impresiones", "12", 0, 0},
                        Case{"headers of another number", "alumnos", "123 4", 0, 0}}) {
    SCOPED_TRACE(c.name);
    TempInstall install;
    ExchangeFixture fx(install);
    install.db().exec(QString("UPDATE %1 SET documento = ? WHERE documento = '123'").arg(c.table), {c.stored});
    ExcelExport ex(install.db(), ExchangeFixture::kCue, ExchangeFixture::kAnexo);
    const QStringList paths = ex.write(install.root() + "/Alumnos", install.root() + "/Analiticos");
    const QJsonArray lines = readBack(paths[1])["rows"].toArray();
    EXPECT_EQ(lines.size() - 1, c.lines);
    for (int row = 1; row < lines.size(); ++row) EXPECT_EQ(v(lines, row, 3).toString(), "123");
    const QJsonArray students = readBack(paths[0])["rows"].toArray();
    for (int row = 1; row < students.size(); ++row) {
      if (v(students, row, 2).toString() == "PÉREZ" && v(students, row, 14).toString() == "BACHILLER 1") {
        EXPECT_EQ(v(students, row, 24).toDouble(), c.planilla);
      }
    }
  }
}

TEST(ExcelExport, ASheetPastWhatAWorksheetHoldsContinuesInNumberedFiles) {
  TempInstall install;
  excel::Sheet sheet;
  sheet.columns.append({"n", 'N', 6, 0});
  const int total = 2 * excel::kMaxRecords + 5;
  for (int i = 1; i <= total; ++i) sheet.rows.append(QVariantList{qint64(i)});
  const QStringList paths = ExcelExport::writeSplit(install.root() + "/Analiticos", sheet);
  ASSERT_EQ(paths, (QStringList{install.root() + "/Analiticos.xls", install.root() + "/Analiticos_2.xls",
                                install.root() + "/Analiticos_3.xls"}));
  // Every file carries the names row; the records run on without a gap.
  struct Part { int file; int rows; double last; };
  for (const Part& p : {Part{0, excel::kMaxRecords + 1, double(excel::kMaxRecords)},
                        Part{1, excel::kMaxRecords + 1, 2.0 * excel::kMaxRecords}, Part{2, 6, double(total)}}) {
    const QJsonObject book = readBack(paths[p.file], true);
    EXPECT_EQ(book["nrows"].toInt(), p.rows) << p.file;
    EXPECT_EQ(v(book["rows"].toArray(), 0, 0).toDouble(), p.last) << p.file;
  }
}

TEST(ExcelExport, AnExtensionIsAddedOnlyWhenTheNameHasNone) {
  struct Case { QString typed, written; };
  for (const Case& c : {Case{"/x/Alumnos", "/x/Alumnos.xls"}, Case{"/x/Alumnos.XLS", "/x/Alumnos.XLS"},
                        Case{"/x/datos.v1/Alumnos", "/x/datos.v1/Alumnos.xls"}, Case{"/x/a.txt", "/x/a.txt"}})
    EXPECT_EQ(ExcelExport::withExtension(c.typed), c.written);
}

}  // namespace
