/*
 * Checks the tables behind the printed certificate pages, first in memory and then as files on
 * disk. The first two tests build a SheetSet for a page number, append rows, change whole columns
 * and read single cells back by row and field name. The last one takes four page sets from one
 * sample, writes them to a temporary folder and has Python scripts read the DBF and XLS files.
 * Texts come back from those scripts as hex, so the comparison is made on stored bytes and does
 * not depend on the encoding of the script's output.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CertificateSample.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "printing/SheetSet.h"
#include "support/Python.h"

using namespace cal;

namespace {

// The three subject lines of linesPerYear {2, 1} split into two on page 1 and one on page 2. With
// 2 and 3 fillers both pages come to four rows, and the row counts in the file test depend on
// that.
test::CertificateSample sample() {
  test::CertificateSample s;
  s.facts = test::sampleFacts();
  s.facts.documentNumber = "95";  // its check symbol is byte 129, which Windows-1252 leaves undefined
  s.facts.establishmentCue = "";
  s.facts.establishmentAnexo = "";
  s.linesPerYear = {2, 1};
  s.onPageOne = 2;
  s.fillersPageOne = 2;
  s.fillersPageTwo = 3;
  return s;
}

// Each value of a table file as hex of its raw bytes, as dbfread reads them.
const char* kDbfRaw = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], raw=True)
print(len(t.fields), ','.join(f.name for f in t.fields), t.encoding)
for r in t:
    print('|'.join(r[f].hex() for f in sys.argv[2:]))
)";

// A workbook's first sheet as xlrd reads it, texts as hex of their code points.
const char* kXls = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], encoding_override='latin-1')
s = b.sheet_by_index(0)
print(s.nrows, s.ncols, ','.join(str(c.value) for c in s.row(0)))
cols = [s.row_values(0).index(n) for n in sys.argv[2:]]
for r in range(1, s.nrows):
    print('|'.join(str(s.cell_value(r, c)) if not isinstance(s.cell_value(r, c), str)
                   else s.cell_value(r, c).encode('latin-1').hex() for c in cols))
)";

// Gives expected texts the form the scripts print: two lower-case hex digits for each Windows-1252
// byte.
QString hex(const QString& text) { return QString::fromLatin1(cp1252::encode(text).toHex()); }

}  // namespace

TEST(SheetSet, FieldsAreFilledAndCutToTheirWidths) {
  SheetSet set(1);
  set.append({{"DESCRIPCIO", QString(120, 'x')}, {"ANO", 3}});
  // setAll also fills rows that were appended before the call. SERIE holds four characters, so
  // 201799 is cut to 2017 and not refused.
  set.setAll("SERIE", "201799");
  EXPECT_EQ(set.value(0, "DESCRIPCIO").toString(), QString(100, 'x'));
  EXPECT_EQ(set.value(0, "SERIE").toString(), "2017");
  EXPECT_EQ(set.value(0, "CALIFICA").toDouble(), 0.0);
  EXPECT_EQ(set.value(0, "NOMBRE").toString(), "");
  EXPECT_EQ(set.data().value(0, set.data().column("ANO")).toInt(), 3);
  // An overlong text is cut silently, but a field name the table does not have is an error.
  EXPECT_THROW(set.append({{"NOEXISTE", 1}}), Error);
}

TEST(SheetSet, PaperFormAndPartialMarks) {
  SheetSet one(1);
  // The rows differ in what grades them: a number in CALIFICA, a code in CALIFICA2, or nothing.
  // The filler comes last, so the row index also picks the expected text further down.
  one.append({{"CALIFICA", 7.5}, {"DESCONDI", "REGULAR"}, {"DESCONDI2", "REGULAR"}, {"DESESTABLE", "ESC. NORMAL"}});
  one.append({{"CALIFICA2", 4}, {"DESCONDI", "LIBRE"}, {"DESCONDI2", "LIBRE"}, {"DESESTABLE", "ESC. NORMAL"}});
  one.append({{"DESCONDI", "REGULAR"}, {"DESCONDI2", "REGULAR"}, {"DESESTABLE", "--------------"}});
  one.appendFiller();
  one.setAll("COPIA", 1);
  const struct {
    qint64 series, number;
    QString serie, numero;
  } forms[] = {{2016, 1234, "2016", "00001234"}, {0, 0, "0", "00000000"}, {2017, 99999999, "2017", "99999999"}};
  for (const auto& f : forms) {
    // The number is padded with zeros to eight digits, so 1234 becomes 00001234, while series 0
    // stays a single "0". The same set is reused, so each call has to replace the values of the
    // one before.
    one.setPaperForm(f.series, f.number);
    for (int r = 0; r < one.rows().size(); ++r) {
      EXPECT_EQ(one.value(r, "SERIE").toString(), f.serie);
      EXPECT_EQ(one.value(r, "NUMERO").toString(), f.numero);
    }
  }
  SheetSet two(2);
  for (int r = 0; r < one.rows().size(); ++r) {
    QVariantMap row;
    // Only these five fields are copied to page 2, which is why COPIA has to be set again there.
    for (const char* f : {"CALIFICA", "CALIFICA2", "DESCONDI", "DESCONDI2", "DESESTABLE"}) row[f] = one.value(r, f);
    two.append(row);
  }
  two.setAll("COPIA", 1);
  // The marks go on after COPIA was set to 1: page 1 must have that value overwritten with 9, and
  // page 2 must keep it.
  one.markPartial();
  two.markPartial();
  const QString dashes(9, '-');
  // Graded by number, graded by type, neither, filler.
  const QStringList condition = {"REGULAR", "LIBRE", dashes, dashes};
  const QStringList establishment = {"ESC. NORMAL", "ESC. NORMAL", dashes, dashes};
  for (const SheetSet* set : {&one, &two})
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(set->value(r, "DESCONDI").toString(), condition[r]) << set->page() << " " << r;
      EXPECT_EQ(set->value(r, "DESCONDI2").toString(), r == 3 ? dashes : condition[r]) << set->page() << " " << r;
      EXPECT_EQ(set->value(r, "DESESTABLE").toString(), establishment[r]) << set->page() << " " << r;
    }
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(one.value(r, "COPIA").toInt(), 9);
    EXPECT_EQ(two.value(r, "COPIA").toInt(), 1);  // page 2 keeps its copy code
  }
  EXPECT_EQ(one.value(3, "ANO").toInt(), 9999);
  EXPECT_EQ(one.value(3, "DESCRIPCIO").toString(), QString(40, '-'));
  EXPECT_EQ(one.value(3, "DESNOTA").toString(), dashes);
}

// Independent readers see every record, field and Windows-1252 byte: the
// accented letters and the barcodes' upper-half characters, byte 129 included.
TEST(SheetSet, FilesReadBackWithIndependentReaders) {
  QTemporaryDir dir;
  const test::CertificateSample s = sample();
  // The pages share one folder, so their file names must differ by page number. Pages 3 and 4
  // produce a workbook but no DBF.
  for (int page = 1; page <= 4; ++page) s.set(page).write(dir.path());
  EXPECT_FALSE(QFile::exists(dir.filePath("wasignaturas3.dbf")));
  EXPECT_FALSE(QFile::exists(dir.filePath("wasignaturas4.dbf")));

  const SheetSet one = s.set(1);
  const QString barras = hex(one.value(0, "BARRAS").toString());
  // The check symbol follows Code 128: start C counts 105, the pair 95 in first place adds 1 x 95,
  // and 200 mod 103 leaves 97.
  EXPECT_EQ(barras, "89c0818a");  // start C, 95 as 192, check 97 as 129, stop
  const QString barras2 = hex(one.value(0, "BARRAS2").toString());
  const QString title = hex("Espacio curricular 1.1 de Educación Física");
  const QString filler = hex(QString(40, '-'));

  const QString dbf1 = test::python(kDbfRaw, {dir.filePath("wasignaturas1.dbf"), "DESCRIPCIO", "BARRAS", "BARRAS2"});
  QStringList lines = dbf1.split('\n');
  // One header line and four records. An assertion is used because the indexing below would run
  // past the end of a shorter list.
  ASSERT_EQ(lines.size(), 1 + 4);
  EXPECT_TRUE(lines[0].startsWith("41 CUE,ANEXO,ANO,")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(",TITULO cp1252")) << lines[0].toStdString();
  // Raw character fields keep the spaces that pad them to their width, so the hex is compared by
  // its beginning.
  EXPECT_TRUE(lines[1].startsWith(title)) << lines[1].toStdString();
  EXPECT_TRUE(lines[3].startsWith(filler)) << lines[3].toStdString();
  // The last row is a filler, yet it carries both barcodes. The leading bar ties the match to the
  // start of a field.
  EXPECT_TRUE(lines[4].contains("|" + barras)) << lines[4].toStdString();
  EXPECT_TRUE(lines[4].contains("|" + barras2)) << lines[4].toStdString();

  const QString dbf2 = test::python(kDbfRaw, {dir.filePath("wasignaturas2.dbf"), "PROMEDIO"});
  lines = dbf2.split('\n');
  ASSERT_EQ(lines.size(), 1 + 1 + 3);  // one subject line, three fillers
  EXPECT_TRUE(lines[0].startsWith("50 CUE,")) << lines[0].toStdString();
  // The average is looked for in the last filler of page 2, after the header, one subject line and
  // two other fillers.
  EXPECT_TRUE(lines[4].startsWith(hex("PROMEDIO GENERAL: 7.83 (siete con 83)"))) << lines[4].toStdString();

  const struct {
    int page, rows, columns;
    QString first;
  } books[] = {{1, 4, 41, "CUE"}, {2, 4, 50, "CUE"}, {3, 1, 19, "Normajur"}, {4, 1, 15, "Aprobacion"}};
  for (const auto& b : books) {
    // The script opens the workbook as latin-1, where each byte has the code point of the same
    // number. Encoding back therefore returns the stored byte, even for 129.
    const QString out = test::python(kXls, {dir.filePath(QString("wasignaturas%1.xls").arg(b.page)), "BARRAS"});
    lines = out.split('\n');
    ASSERT_EQ(lines.size(), 1 + b.rows) << b.page;
    // xlrd counts the heading as a row, hence rows + 1. The column counts of pages 1 and 2 are the
    // same 41 and 50 as in the DBF files.
    EXPECT_TRUE(lines[0].startsWith(QString("%1 %2 %3,").arg(b.rows + 1).arg(b.columns).arg(b.first)))
        << lines[0].toStdString();
    for (int r = 1; r <= b.rows; ++r) EXPECT_EQ(lines[r], barras) << b.page;
  }
  const QString marks = test::python(kXls, {dir.filePath("wasignaturas1.xls"), "DESCRIPCIO", "CALIFICA", "ANO"});
  // xlrd returns numeric cells as floats, so grade 6 and year 1 are printed with ".0".
  EXPECT_EQ(marks.split('\n')[1], title + "|6.0|1.0");
}
