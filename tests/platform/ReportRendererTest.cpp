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
