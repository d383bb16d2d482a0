/*
 * Draws the eight combinations of listing kind and arrangement to PDF, extracts the text and looks
 * for known phrases in it. For each case the rows come from run() for the principal establishment,
 * pass through reportData() and the layout into a ReportRenderer, and are printed by a QPdfWriter.
 * Checks are on text alone, so they show what a page says and not how it looks. The expected
 * names, counts and dates are those of fillListingFixture, so a change there has to be carried
 * over here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "ListingFixture.h"
#include "listings/ListingQuery.h"
#include "listings/ListingReport.h"
#include "platform/ReportRenderer.h"
#include "support/Readers.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::listings;

namespace {

// Makes one space of each run of blanks and line breaks, so a phrase such as "Perez Luis DNI D02"
// matches whatever spacing pdftotext leaves between columns.
QString squeezed(QString s) { return s.simplified(); }

}  // namespace

// Every layout drawn from the fixture to PDF and read back by pdftotext: the
// heading, a row, the group band with its count and the total.
TEST(ListingLayouts, EachLayoutReadsBack) {
  test::TempInstall t;
  t.setUp();
  test::fillListingFixture(t);
  QTemporaryDir temp;
  // Setting CALDRIMO_SAMPLE_DIR keeps each listing there as PDF, to look at.
  const QString keep = qEnvironmentVariable("CALDRIMO_SAMPLE_DIR");
  const QDir dir(keep.isEmpty() ? temp.path() : keep);
  struct Case {
    Kind kind;
    Arrangement arrangement;
    // Each phrase has to occur somewhere in the text; their order is not checked.
    QStringList expected;
  };
  const QString pendingHead = "Escuela 1234567";
  // Pending counts four transcripts: D01, D02 and D05 in program 1, D03 in program 2, hence totals
  // of 3, 1 and 4. Printed counts four paper forms, 2016-7, 2017-100, 2017-200 and 2017-201, all
  // of program 1; D05 counts twice.
  const QList<Case> cases = {
      {Kind::Pending, Arrangement::ByProgram,
       {"Listado de Analíticos Pendientes - por Carrera", "Carrera: Profesorado de Matemática",
        "Total de analíticos de la carrera: 3", "Carrera: Técnico en Niñez", "Total de analíticos de la carrera: 1",
        "Total de analíticos listados: 4", "Perez Luis DNI D02", "Duplicado 10/03/2024 29/02/2024"}},
      {Kind::Pending, Arrangement::ByDate,
       {"Listado de Analíticos Pendientes - por Fecha", "10/01/2024", "Total de analíticos del día: 1",
        "Total de analíticos listados: 4", "Álvarez Zoe LC D03 Técnico en Niñez"}},
      {Kind::Pending, Arrangement::Alphabetical,
       {"Listado de Analíticos Pendientes - Alfabético", "Total de analíticos listados: 4", "Benítez Raúl DNI D05"}},
      {Kind::Pending, Arrangement::DateOrder,
       {"Listado de Analíticos Pendientes - por Fecha", "Total de analíticos listados: 4", "Peña Ana DNI D01"}},
      {Kind::Printed, Arrangement::ByProgram,
       {"Listado de Analíticos Impresos - por Carrera", "Carrera: Profesorado de Matemática",
        "Total de planillas de la carrera: 4", "Total de planillas listadas: 4",
        "Benítez Raúl DNI D05 Triplicado 2017-200 15/03/2024 12:30 ANULADO 16/03/2024", "2016-7"}},
      {Kind::Printed, Arrangement::ByDate,
       {"Listado de Analíticos Impresos - por Fecha de Impresión", "29/02/2024", "Total de planillas del día: 1",
        "Total de planillas listadas: 4", "Ortiz Eva DNI D04 Profesorado de Matemática Original 2016-7"}},
      {Kind::Printed, Arrangement::Alphabetical,
       {"Listado de Analíticos Impresos - Alfabético", "Total de planillas listadas: 4", "ANULADO"}},
      {Kind::Printed, Arrangement::DateOrder,
       {"Listado de Analíticos Impresos - por Fecha de Impresión", "Total de planillas listadas: 4", "2017-201"}},
  };
  for (const Case& c : cases) {
    const Request r{c.kind, "", "", false, 0, c.arrangement};
    const Key k = principalKey(t.db());
    const QList<Record> rows = run(t.db(), r, {}, k.cue, k.anexo);
    // A fixed creation time, so that "Emitido: 03/06/2024 09:05" can be expected word for word.
    const report::ReportRenderer renderer(layout(r), reportData(r, rows, QDateTime(QDate(2024, 6, 3), QTime(9, 5))));
    const QString path = dir.filePath(layoutName(c.kind, c.arrangement) + ".pdf");
    {
      // The inner block destroys the writer before pdfText opens the file, so the PDF is finished
      // by then.
      QPdfWriter writer(path);
      renderer.print(writer, {});
    }
    const QString text = squeezed(test::pdfText(path));
    const QString name = layoutName(c.kind, c.arrangement);
    // "Página 1 de 1" holds only while the fixture's rows fit on one page in every layout.
    for (const QString& e : QStringList{pendingHead, "CUE-Anexo: 1234567-00", "Emitido: 03/06/2024 09:05",
                                        "Página 1 de 1"})
      EXPECT_TRUE(text.contains(e)) << name.toStdString() << ": " << e.toStdString() << "\n" << text.toStdString();
    for (const QString& e : c.expected)
      EXPECT_TRUE(text.contains(e)) << name.toStdString() << ": " << e.toStdString() << "\n" << text.toStdString();
    // Of the four forms listed only 2017-200 is annulled: no other row says
    // so or carries its annulment date.
    if (c.kind == Kind::Printed) {
      EXPECT_EQ(text.count("ANULADO"), 1) << name.toStdString() << "\n" << text.toStdString();
      // No other stamp in the fixture falls on 16 March, so a second match could only come from
      // D05's annulment printed on a wrong row.
      EXPECT_EQ(text.count("16/03/2024"), 1) << name.toStdString() << "\n" << text.toStdString();
    }
  }
}
