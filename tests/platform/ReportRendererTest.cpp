#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/ReportLayoutParser.h"
#include "platform/ReportRenderer.h"
#include "support/Readers.h"

using namespace cal;
using namespace cal::report;

namespace {

// A listing of the shape the pending and printed listings take.
const char* kListing = R"rpt(report 1
unit mm
page 210 148
band pageheader 20
  text 10 5 190 8 "Analíticos Pendientes de {escuela}" size=12 bold
band groupheader 8 key=carrera
  text 10 1 150 6 "Carrera: {carrera} ({count})" bold
band detail 6
  field 10 0 60 6 apellido
  field 75 0 25 6 fechaotor
  field 105 0 20 6 promedio decimals=2 align=right blankzero
  text 130 0 40 6 "Anulado" if=anulado=Sí
band groupfooter 8 key=carrera
  text 10 1 100 6 "Total de la carrera: {count}"
band summary 8
  text 10 1 100 6 "Total general: {count}"
band pagefooter 12
  text 10 2 190 6 "Página {page} de {pages}" align=right
)rpt";

ReportData listingRows(int perProgram) {
  QList<QVariantList> rows;
  for (const char* program : {"Profesorado de Educación Física", "Técnico en Niñez"})
    for (int i = 0; i < perProgram; ++i)
      rows.append({"Escuela Nº 5 «Sarmiento»", program, QString("MUÑOZ%1  ").arg(i), QDate(2017, 3, 5 + i),
                   i == 0 ? 0.0 : 7.5, i == 1});
  return ReportData({"escuela", "carrera", "apellido", "fechaotor", "promedio", "anulado"}, rows);
}

QString writePdf(const QTemporaryDir& dir, const QString& name, const ReportRenderer& r, const Margins& m = {}) {
  const QString path = dir.filePath(name);
  QPdfWriter writer(path);
  r.print(writer, m);
  return path;
}

}  // namespace

TEST(ReportRenderer, MarginsInTwipsFromCentimetres) {
  const QList<QPair<double, double>> cases = {{0, 0}, {5.6, 3174.80}, {1.9, 1077.17}, {3.8, 2154.33}, {0.8, 453.54}};
  for (const auto& [cm, twips] : cases) EXPECT_NEAR(Margins::twipsFromCm(cm), twips, 0.005) << cm;
}

TEST(ReportRenderer, RefusesALayoutReadingAMissingColumn) {
  const Layout l = parseLayout("report 1\npage 100 100\nband detail 5\ntext 0 0 10 5 \"{nombres}\"\n", "x.rpt");
  try {
    ReportRenderer r(l, ReportData({"apellido"}, {{"A"}}));
    ADD_FAILURE() << "drawn without its column";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "El diseño de informe «x.rpt» usa la columna «nombres», que sus datos no tienen.");
  }
}

// A listing over two pages, read back by pdftotext: headings on each page,
// groups with their counts, rows in order, totals and the page numbers.
TEST(ReportRenderer, ListingPdfReadsBack) {
  QTemporaryDir dir;
  const ReportRenderer r(parseLayout(kListing, "pendientes.rpt"), listingRows(9));
  ASSERT_EQ(r.pageCount(), 2);
  const QString text = test::pdfText(writePdf(dir, "listado.pdf", r));
  const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2) << text.toStdString();
  QStringList expectedInOrder = {"Analíticos Pendientes de Escuela Nº 5 «Sarmiento»",
                                 "Carrera: Profesorado de Educación Física (9)"};
  for (int i = 0; i < 9; ++i) expectedInOrder.append(QString("MUÑOZ%1").arg(i));
  expectedInOrder += {"Total de la carrera: 9", "Carrera: Técnico en Niñez (9)", "Página 1 de 2"};
  qsizetype at = 0;
  for (const QString& s : expectedInOrder) {
    const qsizetype found = pages[0].indexOf(s, at);
    EXPECT_GE(found, 0) << s.toStdString() << "\n" << pages[0].toStdString();
    if (found >= 0) at = found + s.size();
  }
  EXPECT_TRUE(pages[0].contains("05/03/2017")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("7.50"));
  EXPECT_TRUE(pages[1].contains("Analíticos Pendientes de Escuela Nº 5 «Sarmiento»"));
  EXPECT_TRUE(pages[1].contains("Total de la carrera: 9"));
  EXPECT_TRUE(pages[1].contains("Total general: 18"));
  EXPECT_TRUE(pages[1].contains("Página 2 de 2"));
  EXPECT_EQ(text.count("Anulado"), 2);  // only the rows whose flag is set
  EXPECT_FALSE(text.contains("0.00"));  // a zero average is left blank
}

TEST(ReportRenderer, PaperIsTheLayoutsWhicheverWayItTurns) {
  QTemporaryDir dir;
  const QList<QPair<QString, QSizeF>> cases = {{"page 216 356", QSizeF(612.3, 1009.1)},
                                               {"page 297 210", QSizeF(841.9, 595.3)}};
  for (const auto& [page, size] : cases) {
    const ReportRenderer r(parseLayout("report 1\n" + page + "\nband detail 5\ntext 0 0 50 5 \"x\"\n", "p.rpt"),
                           ReportData({}, {{}}));
    const QList<QSizeF> sizes = test::pdfPages(writePdf(dir, "p.pdf", r));
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes[0].width(), size.width(), 1.0) << page.toStdString();
    EXPECT_NEAR(sizes[0].height(), size.height(), 1.0) << page.toStdString();
  }
}

// The margins move every item right and down by their twips (20 to the point).
TEST(ReportRenderer, MarginsMoveThePage) {
  QTemporaryDir dir;
  const ReportRenderer r(
      parseLayout("report 1\npage 210 297\nband detail 10\ntext 10 10 100 8 \"Margen\"\n", "m.rpt"),
      ReportData({}, {{}}));
  const QList<Margins> cases = {{Margins::twipsFromCm(5.6), Margins::twipsFromCm(1.9)},
                                {Margins::twipsFromCm(0), Margins::twipsFromCm(3.8)},
                                {Margins::twipsFromCm(0.8), 0}};
  const QList<test::PdfWord> plain = test::pdfWords(writePdf(dir, "plain.pdf", r));
  ASSERT_EQ(plain.size(), 1);
  for (const Margins& m : cases) {
    const QList<test::PdfWord> moved = test::pdfWords(writePdf(dir, "moved.pdf", r, m));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_NEAR(moved[0].x - plain[0].x, m.leftTwips / 20, 0.2) << m.leftTwips;
    EXPECT_NEAR(moved[0].y - plain[0].y, m.topTwips / 20, 0.2) << m.topTwips;
  }
}

// A page drawn to a picture, as the viewer shows it, carries bars that an
// independent decoder reads.
TEST(ReportRenderer, BarcodeItemsScan) {
  const ReportRenderer r(parseLayout("report 1\npage 210 100\nband detail 40\nbarcode 10 10 70 15 BARRAS\n"
                                     "barcode 100 10 100 15 BARRAS2\nbarcode 10 30 70 5 VACIO\n",
                                     "b.rpt"),
                         ReportData({"BARRAS", "BARRAS2", "VACIO"},
                                    {{cp1252::decode("\x89\x2c\x2e\x8a"), cp1252::decode("\x88" "ABC!\x8a"), "no es un código"}}));
  const QImage image = r.image(0, {}, 200);
  EXPECT_EQ(image.width(), qRound(210 / 25.4 * 200));
  EXPECT_EQ(image.height(), qRound(100 / 25.4 * 200));
  QStringList found = test::barcodesIn(image);
  found.sort();
  EXPECT_EQ(found, (QStringList{"12", "ABC"}));
}

namespace {

// The smallest rectangle holding every dark pixel inside an area of an image.
QRect inkIn(const QImage& image, const QRect& area) {
  QRect ink;
  const QRect within = area.intersected(image.rect());
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

}  // namespace

// Where the ink falls on a rendered page, at 2 pixels to the point: each
// alignment puts its text against its own side of the field, a line lies in
// one row from its start to its end, a box's four sides stand on its edges,
// and an item drawn under a condition that fails leaves no ink.
TEST(ReportRenderer, InkFallsWhereTheLayoutPlacesIt) {
  const ReportRenderer r(parseLayout(R"rpt(report 1
unit pt
page 300 200
band detail 200
  field 20 10 200 20 valor align=right
  field 20 40 200 20 valor
  field 20 70 200 20 valor align=center
  line 20 110 280 110 width=1
  box 40 130 100 40 width=1
  text 200 140 80 20 "NUNCA" if=marca=Sí
)rpt",
                                     "tinta.rpt"),
                         ReportData({"valor", "marca"}, {{"20000529", "No"}}));
  const QImage image = r.image(0, {}, 144);
  ASSERT_EQ(image.size(), QSize(600, 400));

  const QRect right = inkIn(image, QRect(40, 20, 400, 40));
  const QRect left = inkIn(image, QRect(40, 80, 400, 40));
  const QRect centre = inkIn(image, QRect(40, 140, 400, 40));
  ASSERT_FALSE(right.isNull());
  ASSERT_FALSE(left.isNull());
  ASSERT_FALSE(centre.isNull());
  EXPECT_GE(right.right(), 432) << right.right();  // the field ends at 440
  EXPECT_LE(right.right(), 440) << right.right();
  EXPECT_GT(right.left(), 240) << right.left();
  EXPECT_GE(left.left(), 40) << left.left();  // the field starts at 40
  EXPECT_LE(left.left(), 46) << left.left();
  EXPECT_LT(left.right(), 240) << left.right();
  EXPECT_NEAR(centre.center().x(), 240, 4) << centre.center().x();
  // The same text, whole, in each: only its place differs (a pixel either way
  // where it falls between two).
  EXPECT_NEAR(right.width(), left.width(), 1);
  EXPECT_NEAR(centre.width(), left.width(), 1);
  // A single line of text stands in the middle of its field's height.
  EXPECT_NEAR(left.center().y(), 100, 4) << left.center().y();

  const QRect line = inkIn(image, QRect(0, 200, 600, 40));
  EXPECT_LE(line.height(), 3) << line.height();
  EXPECT_NEAR(line.center().y(), 220, 2) << line.center().y();
  EXPECT_NEAR(line.left(), 40, 2) << line.left();
  EXPECT_NEAR(line.right(), 560, 2) << line.right();

  const QRect box = inkIn(image, QRect(0, 250, 380, 100));
  EXPECT_NEAR(box.left(), 80, 2);
  EXPECT_NEAR(box.right(), 280, 2);
  EXPECT_NEAR(box.top(), 260, 2);
  EXPECT_NEAR(box.bottom(), 340, 2);
  EXPECT_TRUE(inkIn(image, QRect(90, 270, 180, 60)).isNull());  // a box is drawn, not filled

  EXPECT_TRUE(inkIn(image, QRect(390, 270, 200, 60)).isNull());  // the condition fails
}
