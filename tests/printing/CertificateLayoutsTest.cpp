/*
 * Checks which layout file serves a page, then prints the layouts with sample data. A case goes
 * through one path: CertificateSample builds the rows, ReportRenderer places them, and the page is
 * written as a PDF and also drawn as an image. The PDF is read back for its sentences and word
 * positions, the image for its barcodes. The samples share the same facts, so one set of sentences
 * and barcode payloads holds for all of them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CertificateSample.h"
#include "platform/Paths.h"
#include "platform/ReportLayoutParser.h"
#include "platform/ReportRenderer.h"
#include "printing/CertificateBarcodes.h"
#include "printing/CertificateSentences.h"
#include "printing/ReportChoice.h"
#include "support/Readers.h"

using namespace cal;

namespace {

// Text read back from a PDF may be broken or spaced differently, so both sides are reduced to
// single blanks before they are compared.
QString collapsed(const QString& s) { return QString(s).replace(QRegularExpression("\\s+"), " ").trimmed(); }

// Setting CALDRIMO_SAMPLE_DIR keeps each page as PDF and PNG there, to look at.
void keep(const QString& path, const QString& name) {
  const QString dir = qEnvironmentVariable("CALDRIMO_SAMPLE_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  // QFile::copy does not overwrite, so a copy kept by an earlier run has to go first.
  QFile::remove(QDir(dir).filePath(name));
  QFile::copy(path, QDir(dir).filePath(name));
}

}  // namespace

TEST(CertificateLayouts, FileForEachPageOfEachForm) {
  struct Case {
    int page, series;
    bool partial, coupon;
    QString file;
  };
  // In these cases series 2017 and later take the _unico files and earlier ones the older set. The
  // coupon flag changes the file on pages 3 and 4 of the older set; the partial flag changes page
  // 2 and leaves page 1 of series 2016 alone. An empty name means that there is no layout for that
  // combination.
  const QList<Case> cases = {
      {1, 2016, false, false, "Analitico1.rpt"},       {1, 2016, true, false, "Analitico1.rpt"},
      {1, 2017, false, false, "Analitico1_unico.rpt"}, {1, 2018, true, true, "Analitico1_unico_p.rpt"},
      {2, 2016, false, true, "Analitico2.rpt"},        {2, 2016, true, false, "Analitico2_p.rpt"},
      {2, 2017, false, false, "Analitico2_unico.rpt"}, {2, 2017, true, false, "Analitico2_unico_p.rpt"},
      {3, 2016, false, true, "Analitico3.rpt"},        {3, 2016, false, false, "Analitico3_n.rpt"},
      {4, 2016, false, true, "Analitico4.rpt"},        {4, 1999, false, false, "Analitico4_n.rpt"},
      {3, 2016, true, true, ""},                       {4, 2017, false, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reportchoice::file(c.page, c.series, c.partial, c.coupon), c.file)
        << c.page << " " << c.series << " " << c.partial << " " << c.coupon;
  // A file name that is not one of the layouts counts as page 4.
  const QList<QPair<QString, int>> pages = {
      {"Analitico1.rpt", 1},   {"Analitico1_unico.rpt", 1}, {"Analitico1_unico_p.rpt", 1},
      {"Analitico2.rpt", 2},   {"Analitico2_p.rpt", 2},     {"Analitico2_unico.rpt", 2},
      {"Analitico2_unico_p.rpt", 2}, {"Analitico3.rpt", 3}, {"Analitico3_n.rpt", 3},
      {"Analitico4.rpt", 4},   {"Analitico4_n.rpt", 4},     {"otro.rpt", 4}};
  for (const auto& [file, page] : pages)
    EXPECT_EQ(reportchoice::pageText(file), QString(" Hoja %1 de Analíticos").arg(page)) << file.toStdString();
}

// Every page layout, filled as the builders fill its data set in the fullest
// cases, placed with its usual margins: it fits one sheet of paper, reads
// back as the certificate's sentences, and both barcodes scan.
TEST(CertificateLayouts, EveryPagePrintsOnOneSheetAndScans) {
  // Of the 70 lines, 67 go on page 1 and 3 on page 2, where 55 fillers bring the rows to 58.
  test::CertificateSample full;  // 10 lines in each of 7 years: page 1 ends in year 7
  full.facts = test::sampleFacts();
  full.linesPerYear = {10, 10, 10, 10, 10, 10, 10};
  full.onPageOne = 67;
  full.fillersPageTwo = 55;
  // The 36 lines and 43 fillers make 79 rows on page 1, so page 2 consists of its 46 fillers
  // alone.
  test::CertificateSample short3 = full;  // 12 lines in 3 years: all on page 1
  short3.linesPerYear = {12, 12, 12};
  short3.onPageOne = 36;
  short3.fillersPageOne = 43;
  short3.fillersPageTwo = 46;
  test::CertificateSample fullTwo = full;
  fullTwo.fillersPageTwo = 54;
  test::CertificateSample shortTwo = short3;
  shortTwo.fillersPageOne = 35;
  shortTwo.fillersPageTwo = 59;
  shortTwo.copy = 9;

  const CertificateSentences s(full.facts);
  struct Case {
    QString file;
    int page;
    test::CertificateSample sample;
    double topCm, leftCm;
    QStringList texts;
  };
  const QList<Case> cases = {
      {"Analitico1.rpt", 1, full, 5.6, 1.9,
       {s.reng1t1(), s.reng2t1(), s.reng3t1(), s.reng4t1(), "PRIMER AÑO", "SÉPTIMO AÑO", "7.50 (siete con 50)",
        "ORIGINAL", "Serie 2016 N° 00001234", "C.U.E. 0600123-00 - MUÑOZ ANA MARÍA - Egreso: 10/07/2017"}},
      {"Analitico1.rpt", 1, short3, 5.6, 1.9, {s.reng1t1(), "TERCER AÑO", QString(40, '-')}},
      {"Analitico2.rpt", 2, full, 1.4, 1.9, {s.reng3t2(), "SÉPTIMO AÑO", s.promedio(), "Sin observaciones."}},
      {"Analitico2_p.rpt", 2, short3, 1.4, 1.9,
       {"CERTIFICADO PARCIAL", s.texto() + ", " + s.parcial(), s.texto1(), s.parcial2(), s.pie(),
        "Prof. Juan Pérez"}},
      {"Analitico1_unico.rpt", 1, fullTwo, 3.8, 1.9, {s.reng1t1(), s.reng4t1(), "SÉPTIMO AÑO"}},
      {"Analitico1_unico_p.rpt", 1, shortTwo, 5.6, 1.9,
       {"CERTIFICADO ANALÍTICO PARCIAL", "CERTIFICADO PARCIAL", s.reng3t1()}},
      {"Analitico2_unico.rpt", 2, fullTwo, 0.8, 1.9,
       {s.texto() + s.texto0(), s.texto1(), s.texto2(), s.norma(), s.ratif(), s.inscrip(), s.valinac(),
        s.egreso(), s.librofol(), s.pie(), s.promedio(), "Lic. Rosa Díaz", "Escuela Normal"}},
      {"Analitico2_unico_p.rpt", 2, shortTwo, 1.4, 1.9, {s.texto() + ", " + s.parcial(), s.parcial2(), s.pie()}},
      {"Analitico3.rpt", 3, full, 5.6, 0.6,
       {s.reng1t1(), s.reng3(), s.reng4(), s.reng5(), s.aprobacion(), s.pie(), "CUPÓN - CONSTANCIA"}},
      {"Analitico3_n.rpt", 3, full, 5.6, 0.6, {s.reng2t1(), s.promedio(), s.librofol()}},
      {"Analitico4.rpt", 4, full, 1.4, 0,
       {s.aprobacion(), s.ratif(), s.egreso(), s.librofol(), "Prof. Juan Pérez", "CUPÓN - CONSTANCIA DE ENTREGA"}},
      {"Analitico4_n.rpt", 4, full, 1.4, 0, {s.inscrip(), s.valinac(), "Lic. Rosa Díaz", "Secretaria"}},
  };
  // Kept in sorted order, because the scanned list is sorted before the comparison.
  const QStringList payloads = {"030111222060012300", "PROFESORADODEEDUCACIONFISIC"};
  QTemporaryDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const report::ReportRenderer r(report::loadLayout(paths::resource("reports/" + c.file)), c.sample.set(c.page).data());
    EXPECT_EQ(r.pageCount(), 1);
    // Margins takes left before top, the reverse of the order in Case.
    const report::Margins margins{report::Margins::twipsFromCm(c.leftCm), report::Margins::twipsFromCm(c.topCm)};
    const QString pdf = dir.filePath(QString("page%1.pdf").arg(++n));
    {
      // The inner block ends the writer's life, which finishes the file before it is read back.
      QPdfWriter writer(pdf);
      r.print(writer, margins);
    }
    const QString text = collapsed(test::pdfText(pdf));
    for (const QString& t : c.texts) EXPECT_TRUE(text.contains(collapsed(t))) << t.toStdString();
    const QList<QSizeF> paper = test::pdfPages(pdf);
    ASSERT_EQ(paper.size(), 1);
    for (const test::PdfWord& w : test::pdfWords(pdf)) {
      // Positions are in points. A word placed within 10 points of the right or bottom edge, or
      // beyond it, counts as off the sheet.
      EXPECT_LT(w.y, paper[0].height() - 10) << "off the sheet: " << w.text.toStdString();
      EXPECT_LT(w.x, paper[0].width() - 10) << "off the sheet: " << w.text.toStdString();
    }
    const QImage image = r.image(0, margins, 200);
    QStringList found = test::barcodesIn(image);
    // Repeated finds of one code are merged: the test asks which codes are present, not how often.
    found.removeDuplicates();
    found.sort();
    EXPECT_EQ(found, payloads);
    // The running number keeps the two samples of Analitico1.rpt apart; the first is saved as
    // 01-Analitico1.
    const QString name = QString("%1-%2").arg(n, 2, 10, QChar('0')).arg(QString(c.file).remove(".rpt"));
    keep(pdf, name + ".pdf");
    if (!qEnvironmentVariable("CALDRIMO_SAMPLE_DIR").isEmpty())
      image.scaled(image.width() / 2, image.height() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
          .save(QDir(qEnvironmentVariable("CALDRIMO_SAMPLE_DIR")).filePath(name + ".png"));
  }
}
