/*
 * Writes small and very large sheets through two Excel writers and has a Python script built on
 * xlrd read them back, so the result is judged by a reader that shares no code with the writer.
 * The script answers in JSON, and the expected cells are built in that same tagged shape, so a
 * comparison comes down to two strings. A last test turns to failures: the writers must throw and
 * leave an existing file as it was. The read-back tests need a Python that can import xlrd.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Error.h"
#include "platform/ExcelWriter.h"

namespace {

using cal::excel::Column;
using cal::excel::Sheet;

struct Format {
  const char* name;
  void (*write)(const QString&, const Sheet&);
  int biff;             // as xlrd names the level it read
  QStringList streams;  // compound-file streams; none for a plain BIFF file
};

const Format kFormats[] = {
    {"Excel 5.0", &cal::excel::writeExcel5, 50, {"Book"}},
    {"Excel 2.0", &cal::excel::writeExcel2, 21, {}},
};

// Debian's interpreter, which has python3-xlrd, even when another python3 comes
// first on the PATH.
QString python() { return QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// The first sheet as xlrd reads it (see tests/scripts/read_xls.py).
QJsonObject readBack(const QString& path, bool lastRowOnly = false) {
  // The two literals are joined at compile time, so CALDRIMO_TEST_SCRIPTS must be defined as a
  // quoted string.
  QStringList args{QStringLiteral(CALDRIMO_TEST_SCRIPTS "/read_xls.py"), path};
  if (lastRowOnly) args << "--last";
  QProcess p;
  p.start(python(), args);
  // waitForFinished is false after two minutes and also when the interpreter could not start. The
  // exit status is tested before the exit code, which means nothing after a crash.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << "read_xls.py failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  // Output that is not JSON gives an empty object, whose fields read as 0 or "". An empty "log"
  // alone therefore proves nothing; the row counts checked beside it do.
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The "t" tag keeps kinds apart: a date written as text does not compare equal to a real date
// showing the same day.
QJsonValue text(const QString& s) { return QJsonObject{{"t", "text"}, {"v", s}}; }
QJsonValue number(double x) { return QJsonObject{{"t", "number"}, {"v", x}}; }
QJsonValue boolean(bool b) { return QJsonObject{{"t", "bool"}, {"v", b}}; }
QJsonValue date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return QJsonObject{{"t", "date"}, {"v", QJsonArray{y, m, d, h, mi, s}}};
}
const QJsonValue empty = QJsonValue::Null;

// A QJsonDocument holds an array or an object at its top, so a bare value has to be wrapped in an
// array first.
std::string json(const QJsonValue& v) {
  return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

TEST(ExcelWriter, IndependentReaderSeesHeaderAndValues) {
  const QVariant null;
  Sheet sheet;
  sheet.columns = {{"NOMBRE", 'C', 20, 0}, {"AÑO", 'N', 10, 0}, {"PRECIO", 'N', 15, 2},
                   {"ALTA", 'D', 8, 0},    {"HORA", 'T', 8, 0}, {"ACTIVO", 'L', 1, 0}};
  // A row may be shorter than the columns, as "corta" is, and its remaining cells read back empty.
  // An empty string also comes back as an empty cell, the same as a null.
  sheet.rows = {
      {"Águila Ñandú nº 7: 5 €", qint64(42), 1234.56, QDate(2024, 2, 29),
       QDateTime(QDate(2024, 3, 5), QTime(13, 45, 30)), true},
      {null, qint64(-7), 0.1, null, null, false},
      // 70000 passes the 16-bit INTEGER record and 10^9 the 30-bit RK value.
      {"", qint64(70000), 123456789012.25, QDate(1999, 12, 31), QDateTime(QDate(1900, 3, 1), QTime(0, 0)), null},
      {QString(300, 'x'), qint64(1000000000), null, QDate(1850, 7, 14), null, null},
      {"corta"},
      {"antes de 1900", null, null, QDate(1899, 3, 5), QDateTime(QDate(1899, 3, 5), QTime(9, 7, 5))},
  };
  // The header is the first row read back, so this list has seven rows for the six of the sheet.
  const QList<QJsonArray> expected = {
      {text("NOMBRE"), text("AÑO"), text("PRECIO"), text("ALTA"), text("HORA"), text("ACTIVO")},
      {text("Águila Ñandú nº 7: 5 €"), number(42), number(1234.56), date(2024, 2, 29), date(2024, 3, 5, 13, 45, 30),
       boolean(true)},
      {empty, number(-7), number(0.1), empty, empty, boolean(false)},
      {empty, number(70000), number(123456789012.25), date(1999, 12, 31), date(1900, 3, 1), empty},
      // Labels hold 255 characters at most; Excel has no dates before 1900.
      {text(QString(255, 'x')), number(1000000000), empty, text("14/07/1850"), empty, empty},
      {text("corta"), empty, empty, empty, empty, empty},
      {text("antes de 1900"), empty, empty, text("05/03/1899"), text("05/03/1899 09:07:05"), empty},
  };

  QTemporaryDir dir;
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const QString path = dir.filePath("hoja.xls");
    format.write(path, sheet);
    const QJsonObject book = readBack(path);
    EXPECT_EQ(book["biff"].toInt(), format.biff);
    EXPECT_EQ(book["encoding"].toString(), "cp1252");
    EXPECT_EQ(book["streams"].toVariant().toStringList(), format.streams);
    EXPECT_EQ(book["log"].toString(), "");
    EXPECT_EQ(book["ncols"].toInt(), 6);
    const QJsonArray rows = book["rows"].toArray();
    // Fatal on purpose: the loop below uses the row numbers of the file to index the expected
    // list.
    ASSERT_EQ(rows.size(), expected.size());
    for (int r = 0; r < rows.size(); ++r) EXPECT_EQ(json(rows[r]), json(expected[r])) << "row " << r;
  }
}

// 16383 records of 40 numbers: a stream of some 12 MB, whose FAT no longer
// fits in the compound file's header and continues in a DIFAT sector.
TEST(ExcelWriter, FullSizeWorkbookStaysReadable) {
  Sheet sheet;
  for (int c = 0; c < 40; ++c) sheet.columns.append({QString("N%1").arg(c), 'N', 12, 3});
  // With the header this makes 16384 rows. One data row more is refused, as the next test shows.
  for (int r = 0; r < 16383; ++r) {
    QVariantList row;
    for (int c = 0; c < 40; ++c) row.append(r + c / 1000.0 + 0.5);
    sheet.rows.append(row);
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.xls");
  cal::excel::writeExcel5(path, sheet);
  // The header has room for 109 FAT sectors of 128 entries, and an entry stands for a 512-byte
  // sector: 7,143,424 bytes in all. A smaller file would not reach the DIFAT.
  EXPECT_GT(QFile(path).size(), 109 * 128 * 512);
  const QJsonObject book = readBack(path, true);
  EXPECT_EQ(book["log"].toString(), "");
  EXPECT_EQ(book["nrows"].toInt(), 16384);
  const QJsonArray last = book["rows"].toArray().first().toArray();
  ASSERT_EQ(last.size(), 40);
  EXPECT_EQ(json(last[0]), json(number(16382.5)));
  // Added in the same order as in the loop above, so both sides round to the same double and print
  // the same digits.
  EXPECT_EQ(json(last[39]), json(number(16382 + 0.039 + 0.5)));
}

TEST(ExcelWriter, FailuresThrowAndKeepTheOldFile) {
  QTemporaryDir dir;
  // 16384 data rows and the header come to one row too many, just as the 257 columns below are one
  // over 256.
  Sheet tooLong{{{"A", 'N', 5, 0}}, QList<QVariantList>(16384, QVariantList{1})};
  Sheet tooWide;
  for (int c = 0; c < 257; ++c) tooWide.columns.append({QString("C%1").arg(c), 'C', 5, 0});
  const Sheet small{{{"A", 'C', 5, 0}}, {{"uno"}}};

  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const QString missing = dir.filePath("no/existe/hoja.xls");
    try {
      format.write(missing, small);
      ADD_FAILURE() << "no error for " << missing.toStdString();
    } catch (const cal::Error& e) {
      EXPECT_EQ(e.message(), "No se puede escribir el archivo " + missing + ": la carpeta no existe.");
    }

    const QString old = dir.filePath("anterior.xls");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("anterior");
    // Closing flushes the eight bytes to disk before the writers get the path, and lets the same
    // QFile be opened again for reading.
    file.close();
    EXPECT_THROW(format.write(old, tooLong), cal::Error);
    EXPECT_THROW(format.write(old, tooWide), cal::Error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "anterior");
    file.close();
  }
}

}  // namespace
