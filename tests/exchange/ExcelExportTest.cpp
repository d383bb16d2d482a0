/*
 * Writes the students' and the transcript lines' worksheets from temporary installations and
 * checks them by reading the files back through a Python script. readBack() turns a worksheet into
 * JSON, and v(), t() and dateOf() pick single cells out of it, row 0 being the column names. The
 * tests go from a known fixture through awkward stored values and sheets too long for one file to
 * a row by row comparison in which each field has a value of its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "exchange/ExcelExport.h"
#include "store/Database.h"
#include "support/DistinctRow.h"
#include "support/Python.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// A worksheet as xlrd reads it.
QJsonObject readBack(const QString& path, bool lastOnly = false) {
  // python() is given program text, so runpy starts the script from it; the name __main__ makes
  // the script's main block run.
  const QString program = "import runpy, sys; runpy.run_path('" + QStringLiteral(CALDRIMO_TEST_SCRIPTS) +
                          "/read_xls.py', run_name='__main__')";
  QStringList args{path};
  // With --last only the last row comes back, at index 0 of rows, while nrows still counts the
  // whole sheet.
  if (lastOnly) args.append("--last");
  return QJsonDocument::fromJson(cal::test::python(program, args).toUtf8()).object();
}

QJsonValue v(const QJsonArray& rows, int row, int col) { return rows[row].toArray()[col].toObject()["v"]; }
QString t(const QJsonArray& rows, int row, int col) { return rows[row].toArray()[col].toObject()["t"].toString(); }
// The parts are joined without leading zeros and without the seconds: 5 March 2001 at midnight
// gives "2001-3-5 0:0".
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
  // Three listed students and the row of names.
  ASSERT_EQ(students["nrows"].toInt(), 4);
  const QJsonArray s = students["rows"].toArray();
  EXPECT_EQ(v(s, 0, 4).toString(), "tipodoc");
  EXPECT_EQ(v(s, 0, 24).toString(), "planilla");
  // Sorted by surname: GÓMEZ, then PÉREZ in both programs.
  struct Row { int row; QString surname, program; double serie, planilla; };
  // Only PÉREZ in program 1 has printings, so only that row carries a series and a form number;
  // the others hold 0.
  for (const Row& r : {Row{1, "GÓMEZ", "BACHILLER 1", 0, 0}, Row{2, "PÉREZ", "BACHILLER 1", 2016, 6},
                       Row{3, "PÉREZ", "BACHILLER 2", 0, 0}}) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(v(s, r.row, 2).toString(), r.surname);
    EXPECT_EQ(v(s, r.row, 4).toString(), "DNI");
    EXPECT_EQ(v(s, r.row, 14).toString(), r.program);
    // An empty cell would also read as 0 below, so the kind is checked first: the series has to be
    // a number even without a printing.
    EXPECT_EQ(t(s, r.row, 23), "number");
    EXPECT_EQ(v(s, r.row, 23).toDouble(), r.serie);
    EXPECT_EQ(v(s, r.row, 24).toDouble(), r.planilla);
  }
  // A date without a time reads back as midnight, while a stamp such as the one in column 17 keeps
  // its hour and minute.
  EXPECT_EQ(t(s, 1, 7), "date");
  EXPECT_EQ(dateOf(s, 1, 7), "2001-3-5 0:0");
  EXPECT_EQ(dateOf(s, 1, 17), "2023-4-30 14:5");
  EXPECT_EQ(v(s, 1, 8).toDouble(), 8.25);

  // Only the printed program gives lines: its two grade lines, once per
  // printing, the annulled one with its stamp; "1234" never meets "123"'s printings.
  const QJsonObject lines = readBack(paths[1]);
  EXPECT_EQ(lines["ncols"].toInt(), 19);
  // Two grade lines times two printings make four lines, and the names make the fifth row.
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
    // Column 17 holds the annulment stamp, which has to be an empty cell, not a zero date, on the
    // lines of a valid printing.
    EXPECT_EQ(l[r.row].toArray()[17].isNull(), !r.annulled);
  }
  EXPECT_EQ(dateOf(l, 1, 17), "2023-5-2 10:0");
  EXPECT_EQ(l[1].toArray()[8].isNull(), true);  // a numeric grade has no grade-type text
}

// Stored documents that differ only by blanks at their ends are the same person's;
// a blank inside the number, or a longer number, is another one. The blanks
// are written past the store's own trimming, as older or copied rows may hold them.
TEST(ExcelExport, DocumentsMatchWholeOnceTheBlanksAtTheirEndsAreIgnored) {
  // Each case changes the document in one table only, so a changed value has to meet the plain
  // "123" of the other two. A match gives 4 lines and form 6; no match gives 0 and 0.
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
    // The condition takes whole values, so the rows of "1234" keep their number and still must not
    // be mixed in.
    install.db().exec(QString("UPDATE %1 SET documento = ? WHERE documento = '123'").arg(c.table), {c.stored});
    ExcelExport ex(install.db(), ExchangeFixture::kCue, ExchangeFixture::kAnexo);
    const QStringList paths = ex.write(install.root() + "/Alumnos", install.root() + "/Analiticos");
    const QJsonArray lines = readBack(paths[1])["rows"].toArray();
    // The first row holds the names and is not a line.
    EXPECT_EQ(lines.size() - 1, c.lines);
    // The blanks must not reach the sheet, whichever table holds them.
    for (int row = 1; row < lines.size(); ++row) EXPECT_EQ(v(lines, row, 3).toString(), "123");
    const QJsonArray students = readBack(paths[0])["rows"].toArray();
    for (int row = 1; row < students.size(); ++row) {
      // PÉREZ is listed once per program, so the surname alone would also pick the row of program
      // 2, whose form number is 0.
      if (v(students, row, 2).toString() == "PÉREZ" && v(students, row, 14).toString() == "BACHILLER 1") {
        EXPECT_EQ(v(students, row, 24).toDouble(), c.planilla);
      }
    }
  }
}

// The export writes its cells from the stored bytes; the sheets read as
// values (what the screens show) must give the same files byte for byte,
// whatever a stored cell holds: blanks at a text's end, letters outside
// ASCII, control characters, texts past a label's length, a text where a
// number or date belongs, a number where a text belongs, days before 1900
// or that do not exist, empty cells.
TEST(ExcelExport, CellsWrittenFromStoredBytesEqualTheSheetsReadAsValues) {
  TempInstall install;
  ExchangeFixture fx(install);
  Database& db = install.db();
  // Longer than the 255 characters a label cell takes; the cut is checked further down.
  const QString longText(300, QChar(u'x'));
  // One row gathers many odd values: a decimal comma in a number, 30 February, an hour of 25, a
  // plain number in a date field, a day in 1899 and fractions in fields such as cerrado. Both ways
  // of writing have to treat each of them alike.
  db.exec("UPDATE alumnos SET apellido = 'GÓMEZ  ', nombres = 'ANA   ', lugarnac = ?, observacio = 'a\tb\t',"
          " promedio = '7,5', fechanac = '1899-05-01', fechagre = '2001-02-30', fechaotor = 12345,"
          " fechacerr = '2023-04-30 25:00:00', fechaimpr = '1900-03-01 10:00:00', libromatr = 70000,"
          " acta = 123456, cerrado = 2.5, foliolibr = 3.7 WHERE apellido = 'GÓMEZ'",
          {longText});
  // Changes both rows of PÉREZ, one per program, and adds a name made only of a blank, an empty
  // date and a text in copia.
  db.exec("UPDATE alumnos SET nombres = ' ', lugarnac = 'Ñandú  ', promedio = 12, fechanac = NULL,"
          " fechacerr = '1850-01-01 00:00:00', copia = 'x' WHERE apellido = 'PÉREZ'");
  // Taking the lowest rowid changes one grade line only; the others stay ordinary beside it.
  db.exec("UPDATE analitico SET califica = 0.5, mesasigna = 'ab', anoasigna = 1.5, fechalta = '2020-01-01'"
          " WHERE rowid IN (SELECT min(rowid) FROM analitico)");
  db.exec("UPDATE impresiones SET fechalta = '1850-01-01 00:00:00', observacio = '  ', papelnumer = 99999"
          " WHERE rowid IN (SELECT min(rowid) FROM impresiones)");
  ExcelExport ex(db, ExchangeFixture::kCue, ExchangeFixture::kAnexo);
  // write() takes the stored bytes, while students() and lines() give the same data as values to
  // writeSplit(). The few rows fit in one file, so the first path of each split is the whole
  // sheet.
  const QStringList stored = ex.write(install.root() + "/Alumnos", install.root() + "/Analiticos");
  const QStringList values{ExcelExport::writeSplit(install.root() + "/ValoresA", ex.students()).first(),
                           ExcelExport::writeSplit(install.root() + "/ValoresL", ex.lines()).first()};
  ASSERT_EQ(stored.size(), 2);
  for (int i = 0; i < 2; ++i) {
    QFile a(stored[i]), b(values[i]);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << stored[i].toStdString();
  }
  // Equal files could still share a mistake, so some cells are checked by content: blanks at the
  // end are gone and the 300 letters are cut to 255.
  const QJsonArray s = readBack(stored[0])["rows"].toArray();
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(v(s, 1, 2).toString(), "GÓMEZ");
  EXPECT_EQ(v(s, 1, 3).toString(), "ANA");
  EXPECT_EQ(v(s, 1, 6).toString().size(), 255);
  EXPECT_EQ(readBack(stored[1])["nrows"].toInt(), 5);
}

TEST(ExcelExport, ASheetPastWhatAWorksheetHoldsContinuesInNumberedFiles) {
  TempInstall install;
  excel::Sheet sheet;
  sheet.columns.append({"n", 'N', 6, 0});
  // Fills two files and leaves five records for a third.
  const int total = 2 * excel::kMaxRecords + 5;
  // Each record holds its own number, so the last value in a file tells where that file stopped.
  for (int i = 1; i <= total; ++i) sheet.rows.append(QVariantList{qint64(i)});
  const QStringList paths = ExcelExport::writeSplit(install.root() + "/Analiticos", sheet);
  // The first file keeps the plain name and the numbering starts at 2.
  ASSERT_EQ(paths, (QStringList{install.root() + "/Analiticos.xls", install.root() + "/Analiticos_2.xls",
                                install.root() + "/Analiticos_3.xls"}));
  // Every file carries the names row; the records run on without a gap.
  struct Part { int file; int rows; double last; };
  // The row counts include the names: the third file has 6 rows for its 5 records and ends with
  // the value of total.
  for (const Part& p : {Part{0, excel::kMaxRecords + 1, double(excel::kMaxRecords)},
                        Part{1, excel::kMaxRecords + 1, 2.0 * excel::kMaxRecords}, Part{2, 6, double(total)}}) {
    // Only the last row is asked for, which spares passing thousands of rows through JSON.
    const QJsonObject book = readBack(paths[p.file], true);
    EXPECT_EQ(book["nrows"].toInt(), p.rows) << p.file;
    EXPECT_EQ(v(book["rows"].toArray(), 0, 0).toDouble(), p.last) << p.file;
  }
}

TEST(ExcelExport, AnExtensionIsAddedOnlyWhenTheNameHasNone) {
  struct Case { QString typed, written; };
  // An extension typed by the user stays as it is, capitals and other kinds included. Only the
  // file name counts: the dot in the folder datos.v1 does not stop .xls from being added.
  for (const Case& c : {Case{"/x/Alumnos", "/x/Alumnos.xls"}, Case{"/x/Alumnos.XLS", "/x/Alumnos.XLS"},
                        Case{"/x/datos.v1/Alumnos", "/x/datos.v1/Alumnos.xls"}, Case{"/x/a.txt", "/x/a.txt"}})
    EXPECT_EQ(ExcelExport::withExtension(c.typed), c.written);
}

// A worksheet cell as comparable text, read as the field it stands for.
QString cellOf(const QJsonValue& c, const schema::Field& f) {
  // An empty cell takes the text cellText() gives an empty value, so it compares equal to a field
  // expected to be empty.
  if (c.isNull()) return cal::test::cellText(f, QVariant());
  const QJsonObject o = c.toObject();
  // Numbers come back as doubles; writing them with the field's decimals makes them comparable, so
  // 8.25 in a field of two decimals is "8.25".
  if (o["t"] == "number") return QString::number(o["v"].toDouble(), 'f', f.decimals);
  if (o["t"] == "date") {
    const QJsonArray d = o["v"].toArray();
    const QDateTime at(QDate(d[0].toInt(), d[1].toInt(), d[2].toInt()), QTime(d[3].toInt(), d[4].toInt(), d[5].toInt()));
    // A field of type D is compared by its day alone, other dates with their time down to the
    // second.
    return f.type == schema::Type::D ? at.date().toString(Qt::ISODate) : at.toString("yyyy-MM-dd HH:mm:ss");
  }
  return o["v"].toString();
}

// Every column of both worksheets comes from its own field: one student whose
// every field holds a value unlike the others', grade lines in years 1 and 7,
// and three printings whose series, numbers and dates all differ. The
// students' sheet shows the last printing by its title order that is not
// annulled: not the one stored last, not the annulled one after it.
TEST(ExcelExport, EachColumnComesFromItsOwnField) {
  TempInstall install;
  install.setUp();
  const QVariantMap school{{"cue", "1234567"}, {"anexo", "01"}};
  // Adds the school's key to a row; since insert() replaces, cue and anexo from school win over
  // values already in the map.
  const auto with = [&](QVariantMap more) {
    for (auto it = school.cbegin(); it != school.cend(); ++it) more.insert(it.key(), it.value());
    return more;
  };
  // Goes up with each row put in, so that rows of the same table differ as well as the fields
  // within a row.
  int seed = 0;
  const auto put = [&](const QString& table, const QVariantMap& fixed) {
    // The row is returned as it was inserted, so the expected texts come from these maps and not
    // from what the export reads.
    const QVariantMap row = cal::test::distinctRow(schema::table(table), ++seed, with(fixed));
    install.insert(table, row);
    return row;
  };
  // The key shared by the student, the grade lines and the printings; without it in all three,
  // they would not be joined on the sheets.
  const QVariantMap person{{"tipodoc", 3}, {"documento", "2233"}, {"carrera", 40}};
  const QVariantMap type = put("tipodoc", {{"codigo", 3}});
  const QVariantMap program = put("carreras", {{"codigo", 40}});
  const QVariantMap student = put("alumnos", person);
  QMap<int, QVariantMap> subjects;  // by year
  QList<QVariantMap> grades;
  // The codes are built from the year so that they never coincide: year 1 uses subject 6, grade
  // type 21, condition 31 and establishment 41, and year 7 uses 12, 27, 37 and 47.
  for (int year : {1, 7}) {
    subjects[year] = put("asignaturas", {{"carrera", 40}, {"ano", year}, {"codigo", 5 + year}});
    QVariantMap g = person;
    g.insert({{"ano", year}, {"asigna", 5 + year}, {"califica2", 20 + year}, {"condicion", 30 + year},
              {"establecim", 40 + year}});
    grades.append(put("analitico", g));
    put("tipocali", {{"codigo", 20 + year}});
    put("condicion", {{"codigo", 30 + year}});
    put("grillaestable", {{"codigo", 40 + year}});
  }
  QList<QVariantMap> printings;
  // Pairs of title number and annulled mark, in the order stored. Title 2 has to win: title 1 is
  // stored later but comes before it, and title 3 is annulled. It is therefore printings[0] that
  // the students' sheet is compared with.
  for (auto [title, annulled] : {std::pair{2, 0}, std::pair{1, 0}, std::pair{3, 1}}) {
    QVariantMap p = person;
    p.insert({{"nrotitulo", title}, {"anulado", annulled}});
    printings.append(put("impresiones", p));
  }

  ExcelExport ex(install.db(), "1234567", "01");
  const QStringList paths = ex.write(install.root() + "/Alumnos", install.root() + "/Analiticos");

  const QJsonArray s = readBack(paths[0])["rows"].toArray();
  ASSERT_EQ(s.size(), 2);
  // The worksheets' columns, as other programs read them.
  const QStringList studentColumns{"cue",      "anexo",     "apellido",  "nombres",  "tipodoc_text", "documento",
                                   "lugarnac", "fechanac",  "promedio",  "observacio", "fechagre",   "libromatr",
                                   "foliolibr", "fechaotor", "carrera",  "cerrado",  "impreso",      "fechacerr",
                                   "fechaimpr", "acta",     "copia",     "nrotitulo", "exportado",   "serie",
                                   "planilla"};
  const schema::Table& alumnos = schema::table("alumnos");
  const schema::Table& impresiones = schema::table("impresiones");
  for (int col = 0; col < studentColumns.size(); ++col) {
    const QString name = studentColumns[col];
    QString expected;
    // Document type and program appear as the texts of their catalogues, series and form number
    // come from the winning printing, and the remaining columns from the student's own row.
    if (name == "tipodoc_text") expected = type["descrip"].toString();
    else if (name == "carrera") expected = program["descripci1"].toString();
    else if (name == "serie") expected = cal::test::cellText(impresiones.field("papelserie"), printings[0]["papelserie"]);
    else if (name == "planilla") expected = cal::test::cellText(impresiones.field("papelnumer"), printings[0]["papelnumer"]);
    else expected = cal::test::cellText(alumnos.field(name), student[name]);
    // The program is a code in alumnos but a text on the sheet, so it is read with a bare field,
    // as are the columns alumnos does not have.
    const schema::Field f = alumnos.has(name) && name != "carrera" ? alumnos.field(name) : schema::Field{name};
    EXPECT_EQ(cellOf(s[1].toArray()[col], f), expected) << name.toStdString();
    // The type column is headed plainly "tipodoc"; the longer name in the list only marks it as a
    // catalogue text.
    EXPECT_EQ(v(s, 0, col).toString(), name == "tipodoc_text" ? "tipodoc" : name);
  }

  // One line per grade line and printing, each cell from the grade line, its
  // subject's catalogues or the printing.
  const QJsonArray l = readBack(paths[1])["rows"].toArray();
  const QStringList lineColumns{"cue",       "anexo",     "tipodoc",    "documento",  "ano",
                                "carrera",   "asigna",    "califica",   "califica2",  "condicion",
                                "mesasigna", "anoasigna", "nrotitulo",  "establecim", "papelserie",
                                "papelnumer", "fechalta", "anuladofec", "observacio"};
  const schema::Table& analitico = schema::table("analitico");
  // Both sides become one text per line, with the column name before each cell, so a failure shows
  // which column differs.
  QStringList expected, written;
  for (int col = 0; col < lineColumns.size(); ++col) EXPECT_EQ(v(l, 0, col).toString(), lineColumns[col]);
  for (int row = 1; row < l.size(); ++row) {
    QStringList cells;
    for (int col = 0; col < lineColumns.size(); ++col) {
      const QString name = lineColumns[col];
      // Picks the field that tells how to read the cell: the grade line's if it has one, otherwise
      // the printing's. The five columns shown as catalogue texts get a bare field, because their
      // fields in the table are codes.
      const schema::Field f = analitico.has(name) && !QStringList{"carrera", "asigna", "califica2", "condicion",
                                                                   "establecim"}.contains(name)
                                  ? analitico.field(name)
                                  : impresiones.has(name) && !analitico.has(name) ? impresiones.field(name)
                                                                                   : schema::Field{name};
      // Both tables have a fechalta; the sheet shows the printing's, so that field is used here
      // and in the expected line.
      cells.append(name + "=" + cellOf(l[row].toArray()[col], name == "fechalta" ? impresiones.field(name) : f));
    }
    written.append(cells.join(" | "));
  }
  // Two grade lines with three printings each give six lines, the annulled printing included.
  for (const QVariantMap& g : grades)
    for (const QVariantMap& p : printings) {
      // The year leads back to the codes given above: for year 7 the grade type is 27, the
      // condition 37 and the establishment 47.
      const int year = g["ano"].toInt();
      const QMap<QString, QString> texts{
          {"carrera", program["descripci1"].toString()},
          {"asigna", subjects[year]["descripcio"].toString()},
          {"califica2", install.db().scalar("SELECT descrip FROM tipocali WHERE codigo = ?", {20 + year}).toString()},
          {"condicion", install.db().scalar("SELECT descrip FROM condicion WHERE codigo = ?", {30 + year}).toString()},
          {"establecim",
           install.db().scalar("SELECT descrip FROM grillaestable WHERE codigo = ?", {40 + year}).toString()}};
      QStringList cells;
      for (const QString& name : lineColumns) {
        // The sources are tried in order: catalogue text, annulment stamp, printing, grade line.
        // Each printing has a value in anuladofec, but the cell is expected to be empty unless the
        // printing is marked annulled.
        QString cell;
        if (texts.contains(name)) cell = texts[name];
        else if (name == "anuladofec")
          cell = p["anulado"].toInt() ? cal::test::cellText(impresiones.field(name), p[name])
                                      : cal::test::cellText(impresiones.field(name), QVariant());
        else if (impresiones.has(name) && (!analitico.has(name) || name == "fechalta"))
          cell = cal::test::cellText(impresiones.field(name), p[name]);
        else cell = cal::test::cellText(analitico.field(name), g[name]);
        cells.append(name + "=" + cell);
      }
      expected.append(cells.join(" | "));
    }
  // The order of the lines is not part of this check. Sorting both lists still leaves a missing,
  // repeated or extra line visible as a difference.
  expected.sort();
  written.sort();
  EXPECT_EQ(written, expected);
}

}  // namespace
