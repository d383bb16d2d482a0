/*
 * Checks which rows the pending and printed listings let through, in what order and with what
 * texts, against a temporary installation. Most tests build a Request, have list() read its bounds
 * and run it for the principal establishment, and compare document numbers with a literal list or
 * with a plain SQL query. Others follow the second path, where build() makes a Listing whose rows
 * are then read in pages by listed() or in blocks by the report, and must agree with the first.
 * Tests that change the principal establishment call writePrincipalCopy() before listing again.
 */
#include <gtest/gtest.h>

#include "ListingFixture.h"
#include "establishments/PrincipalEstablishment.h"
#include "listings/ListingQuery.h"
#include "listings/ListingReport.h"
#include "listings/ListingTable.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::listings;

namespace {

// What a test compares of a row. Series and number stay 0 for pending rows, which are built from
// the first two members alone; the defaulted operator== lets EXPECT_EQ compare whole lists.
struct Listed {
  QString documento;
  QString copy;
  qint64 series = 0, number = 0;
  bool operator==(const Listed&) const = default;
};

// Takes only requests whose dates can be read: a refusal fails the test here. The principal key is
// looked up on every call, so a test may change the principal establishment between listings.
QList<Record> list(Database& db, const Request& r) {
  const BoundsReading b = readBounds(r);
  EXPECT_FALSE(b.refusal.has_value());
  const Key k = principalKey(db);
  return run(db, r, b.bounds, k.cue, k.anexo);
}

QStringList documents(const QList<Record>& rows) {
  QStringList out;
  for (const Record& r : rows) out << r.text("documento");
  return out;
}

// closedOnly also picks the date that desde and hasta bound: the closing stamp when true, the
// emission date when false. The series has no part here and is left at 0.
Request pending(const QString& desde, const QString& hasta, bool closedOnly,
                Arrangement a = Arrangement::Alphabetical) {
  return {Kind::Pending, desde, hasta, closedOnly, 0, a};
}
// Here the dates bound the print stamp, and series 0 stands for every series.
Request printedOnes(const QString& desde, const QString& hasta, qint64 series,
                    Arrangement a = Arrangement::DateOrder) {
  return {Kind::Printed, desde, hasta, false, series, a};
}

// GoogleTest makes a new fixture object for each test, so rows one test adds are not there for the
// next. setUp() has to come before the filling.
class ListingQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    t.setUp();
    test::fillListingFixture(t);
  }
  test::TempInstall t;
};

}  // namespace

// Which transcripts each listing lets through; the alphabetical order and
// the date order say which rows come in which order.
TEST_F(ListingQuery, RowsThatPass) {
  // A date field with its separators and no digits; it has to leave that side unbounded, as an
  // empty string does.
  const QString blank = "  /  /    ";
  struct Case {
    const char* what;
    Request request;
    QStringList expected;
  };
  // D04 is already printed, D06 and D07 have an unknown program or document type, D08 has no dates
  // and D09 belongs elsewhere, so none of them is pending. With March as range and closedOnly set,
  // D02, closed 2024-02-29 23:59:59, still passes, while D03, closed 2024-04-01 00:00:00, does
  // not. Bounding emission dates instead brings D01 and D03 in and drops D05, emitted in January.
  const QList<Case> cases = {
      {"pending, every emission date", pending(blank, blank, false), {"D03", "D05", "D01", "D02"}},
      {"pending, finalised only", pending("", "", true), {"D03", "D05", "D02"}},
      {"pending, emission dates in March, both ends included", pending("01/03/2024", "31/03/2024", false),
       {"D03", "D01", "D02"}},
      {"pending, closed in March: the second before passes, the second after not",
       pending("01/03/2024", "31/03/2024", true), {"D05", "D02"}},
      {"pending, only Desde bounds its own side", pending("01/04/2024", blank, true), {"D03"}},
      {"pending, only Hasta bounds its own side", pending(blank, "29/02/2024", true), {"D02"}},
      {"pending, Desde and Hasta on one day list that day", pending("01/03/2024", "01/03/2024", false), {"D01"}},
      {"pending, closed on one day, to its last second", pending("29/02/2024", "29/02/2024", true), {"D02"}},
      {"pending, Desde after Hasta", pending("31/03/2024", "01/03/2024", false), {}},
      {"printed, every series, by print stamp", printedOnes("", "", 0), {"D04", "D02", "D05", "D05"}},
      {"printed in March: the second before passes, the second after not",
       printedOnes("01/03/2024", "31/03/2024", 0), {"D02", "D05"}},
      {"printed from April on", printedOnes("01/04/2024", "", 0), {"D05"}},
      {"printed, series 2016", printedOnes("", "", 2016), {"D04"}},
      {"printed, a series without prints", printedOnes("", "", 2018), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(documents(list(t.db(), c.request)), c.expected) << c.what;
}

// The copy kind comes from the header while pending and from each print
// record once printed; an annulled form stays listed with its stamp.
TEST_F(ListingQuery, CopyKindAndPaperForms) {
  QList<Listed> got;
  for (const Record& r : list(t.db(), pending("", "", false)))
    got.append({r.text("documento"), r.text("descopia")});
  EXPECT_EQ(got, (QList<Listed>{{"D03", "Original"}, {"D05", "Triplicado"}, {"D01", "Original"}, {"D02", "Duplicado"}}));

  // D02 tells the two sources apart: its header has copy 2, "Duplicado" above, but form 2017-100
  // was printed with cod_copia 1 and so reads "Original". D04's form is of series 2016 and stays
  // out.
  const QList<Record> rows = list(t.db(), printedOnes("", "", 2017));
  got.clear();
  for (const Record& r : rows)
    got.append({r.text("documento"), r.text("descopia"), r.integer("papelserie"), r.integer("papelnumer")});
  EXPECT_EQ(got, (QList<Listed>{{"D02", "Original", 2017, 100}, {"D05", "Triplicado", 2017, 200},
                                {"D05", "Triplicado", 2017, 201}}));
  EXPECT_EQ(rows[1].stamp("anuladofec").toString("yyyy-MM-dd hh:mm:ss"), "2024-03-16 08:00:00");
  // D05's second form, 2017-201, must not take over the annulment stamp of 2017-200.
  EXPECT_FALSE(rows[2].stamp("anuladofec").isValid());
}

// A listed row holds the texts beside its codes, read from the stored tables.
TEST_F(ListingQuery, ListedRowsHoldTheTextsBesideTheCodes) {
  QList<QVariantList> got;
  for (const Record& r : list(t.db(), pending("", "", false, Arrangement::ByProgram)))
    got.append({r.text("documento"), r.integer("carrera"), r.text("descarrera"), r.integer("tipodoc"),
                r.text("destipodoc"), r.text("escuela")});
  // D03 points to a program and a document type that are both withdrawn, yet their texts are still
  // found: withdrawal does not drop a transcript, whereas a code missing from the tables does.
  EXPECT_EQ(got, (QList<QVariantList>{{"D05", 1, "Profesorado de Matemática", 1, "DNI", "Escuela 1234567"},
                                      {"D01", 1, "Profesorado de Matemática", 1, "DNI", "Escuela 1234567"},
                                      {"D02", 1, "Profesorado de Matemática", 1, "DNI", "Escuela 1234567"},
                                      {"D03", 2, "Técnico en Niñez", 2, "LC", "Escuela 1234567"}}));
  EXPECT_TRUE(list(t.db(), printedOnes("", "", 2018)).isEmpty());
}

// Every arrangement of both listings: the rows come back in the listing's
// order, whole or a page at a time; equal keys keep the stored order (two
// same-named students stored D11 first, D05's two paper forms).
TEST_F(ListingQuery, ArrangementsOrderTheListing) {
  // D11 is stored before D10, so an order that fell back on the document number would show up as
  // D10 first.
  for (const char* doc : {"D11", "D10"})
    t.insert("alumnos", {{"cue", "1234567"}, {"anexo", "00"}, {"documento", doc}, {"apellido", "Gómez"},
                         {"nombres", "Ana"}, {"carrera", 1}, {"tipodoc", 1}, {"copia", 1}, {"fechaotor", "2024-03-05"},
                         {"cerrado", 1}, {"fechacerr", "2024-03-05 10:00:00"}});
  struct Case {
    const char* what;
    Request request;
    QStringList expected;  // documento/papelnumer
  };
  // By program, Matemática comes first with its surnames in order (Benítez, Gómez twice, Peña,
  // Perez), then Técnico with Álvarez, who leads the alphabetical listing. By closing day the
  // order is D02 on 29 February, both Gómez on 5 March, D05 on 15 March and D03 on 1 April.
  const QList<Case> cases = {
      {"pending by program", pending("", "", false, Arrangement::ByProgram),
       {"D05/0", "D11/0", "D10/0", "D01/0", "D02/0", "D03/0"}},
      {"pending alphabetical", pending("", "", false, Arrangement::Alphabetical),
       {"D03/0", "D05/0", "D11/0", "D10/0", "D01/0", "D02/0"}},
      {"pending finalised, by closing day", pending("", "", true, Arrangement::ByDate),
       {"D02/0", "D11/0", "D10/0", "D05/0", "D03/0"}},
      {"pending, emission date order", pending("", "", false, Arrangement::DateOrder),
       {"D05/0", "D01/0", "D11/0", "D10/0", "D02/0", "D03/0"}},
      {"printed by program", printedOnes("", "", 0, Arrangement::ByProgram),
       {"D05/200", "D05/201", "D04/7", "D02/100"}},
      {"printed alphabetical, series 2017", printedOnes("", "", 2017, Arrangement::Alphabetical),
       {"D05/200", "D05/201", "D02/100"}},
      {"printed by day", printedOnes("", "", 0, Arrangement::ByDate), {"D04/7", "D02/100", "D05/200", "D05/201"}},
  };
  for (const Case& c : cases) {
    const bool printed = c.request.kind == Kind::Printed;
    QStringList returned;
    // Only printed rows have a form number to show; it tells D05's two forms apart.
    for (const Record& r : list(t.db(), c.request))
      returned << r.text("documento") + "/" + QString::number(printed ? r.integer("papelnumer") : 0);
    EXPECT_EQ(returned, c.expected) << c.what;
    const BoundsReading b = readBounds(c.request);
    const Key k = principalKey(t.db());
    const Listing listing = build(t.db(), c.request, b.bounds, k.cue, k.anexo);
    QStringList paged;
    // Pages of two rows: six rows are read from 0, 2 and 4, and a listing of three or five ends in
    // a page of one. Rows lost, repeated or reordered at a page edge would make paged differ from
    // expected.
    for (int first = 0; first < listing.size(); first += 2)
      for (const Record& r : listed(t.db(), listing, first, 2))
        paged << r.text("documento") + "/" + QString::number(printed ? r.integer("papelnumer") : 0);
    EXPECT_EQ(paged, c.expected) << c.what;
  }
}

// Surnames in a reader's order: accents beside their plain letter, ñ after
// n, capitals beside small letters; then the names.
TEST_F(ListingQuery, SpanishOrderOfNames) {
  const QStringList surnames = {"Zapata", "Ñandú", "Nuñez", "nuñez", "Núñez", "Nunez", "Ábalos", "Abad", "Oca"};
  int n = 0;
  for (const QString& s : surnames)
    t.insert("alumnos", {{"cue", "7654321"}, {"anexo", "00"}, {"documento", QString("X%1").arg(n++)},
                         {"apellido", s}, {"nombres", "Ana"}, {"carrera", 1}, {"tipodoc", 1}, {"copia", 1},
                         {"fechaotor", "2024-03-01"}});
  // The comparison yields 1 for this establishment and 0 for the rest, so one statement moves the
  // mark and leaves a single principal.
  t.db().exec("UPDATE establecimientos SET principal = (cue = '7654321')");
  principal::writePrincipalCopy(t.db());
  QStringList got;
  for (const Record& r : list(t.db(), pending("", "", false))) got << r.text("apellido");
  // The first "Abad" pair is the fixture's D09 and the one added here. "Nunez" is stored after the
  // three spellings with ñ yet comes before them, so ñ is not taken for n; those three then keep
  // their stored order.
  EXPECT_EQ(got, (QStringList{"Abad", "Abad", "Ábalos", "Nunez", "Nuñez", "nuñez", "Núñez", "Ñandú", "Oca", "Zapata"}));
}

// The listing of transcripts not yet printed holds, in every arrangement,
// the same rows in the same order as the Spanish sort of every row in SQL,
// ties in stored order: names stored out of their order, the same name
// twice, blanks at a name's end, none at all; printed transcripts, those
// with no date and those of an unknown program, document type or copy kind
// left out.
TEST_F(ListingQuery, PendingListingsEqualTheSpanishSortOfEveryRow) {
  const QString c = "7654321";
  t.db().exec("DELETE FROM alumnos WHERE cue = ?", {c});
  t.insert("carreras", {{"cue", c}, {"anexo", "00"}, {"codigo", 2}, {"descripci1", "Técnico en Niñez"}});
  // Differs from program 2 in capitals, accents, ñ and a blank at its end, to try the program's
  // own sort key.
  t.insert("carreras", {{"cue", c}, {"anexo", "00"}, {"codigo", 3}, {"descripci1", "TECNICO EN NINEZ "}});
  // A missing surname and an empty one have to tie, as do "PEREZ " and "PEREZ"; the apostrophe
  // tells the last two names apart.
  const QList<QVariantList> names = {{"Zapata", "Ana"},  {"PÉREZ", "ANA"},   {"Perez", "ana"},  {"PEREZ ", "ANA"},
                                     {"PEREZ", "ANA"},   {"Ñandú", "Eva"},   {"Nunez", "José"}, {"NÚÑEZ", "JOSE"},
                                     {"", "Ana"},        {QVariant(), "Ana"}, {"Abad", QVariant()}, {"Abad", ""},
                                     {"D'ALESSANDRO", "LUIS"}, {"DALESSANDRO", "LUIS"}};
  // 5 March is there twice, so many rows share a date and fall back on the next key.
  const QStringList days = {"2024-03-05", "2024-03-01", "2024-03-05", "2024-02-28"};
  int n = 0;
  for (int round = 0; round < 3; ++round)
    for (const QVariantList& name : names) {
      // Numbers the 42 rows across the rounds. As 14 names do not divide by 3, each name gets
      // another program in each round: the first has i = 0, 14 and 28, so programs 1, 3 and 2.
      const int i = n++;
      QVariantMap row{{"cue", c}, {"anexo", "00"}, {"documento", QString("X%1").arg(i)}, {"apellido", name[0]},
                      {"nombres", name[1]}, {"carrera", 1 + i % 3}, {"tipodoc", 1}, {"copia", 1},
                      {"fechaotor", i % 11 == 5 ? QVariant() : QVariant(days[i % days.size()])}};
      if (i % 2) {
        row.insert("cerrado", 1);
        // All closing stamps are at 10:00, so ordering by closing day and by full stamp, as the
        // SQL below does, come to the same.
        row.insert("fechacerr", days[(i / 2) % days.size()] + " 10:00:00");
      }
      // These lines override single values to make rows that must be left out, for instance i = 7,
      // 20 and 33 as already printed. The differing divisors spread them over names, programs and
      // dates. In all, 29 rows remain by emission date and 15 when only closed ones count.
      if (i % 13 == 7) row.insert("fechaimpr", "2024-04-01 10:00:00");
      if (i % 17 == 9) row.insert("carrera", 9);
      if (i % 19 == 3) row.insert("tipodoc", 5);
      if (i % 23 == 4) row.insert("copia", 77);
      t.insert("alumnos", row);
    }
  t.db().exec("UPDATE establecimientos SET principal = (cue = ?)", {c});
  principal::writePrincipalCopy(t.db());
  // The name key of the reference query: rtrim drops blanks at the end and coalesce turns NULL
  // into an empty text, without which SQLite would put NULL ahead of empty names.
  const QString name = "coalesce(rtrim(a.apellido, ' '), '') COLLATE es, coalesce(rtrim(a.nombres, ' '), '') COLLATE es";
  struct Case {
    const char* what;
    Request request;
    QString date, order;
  };
  const QList<Case> cases = {
      {"alphabetical", pending("", "", false, Arrangement::Alphabetical), "fechaotor", name},
      {"by program", pending("", "", false, Arrangement::ByProgram), "fechaotor",
       "rtrim(c.descripci1, ' ') COLLATE es, " + name},
      {"finalised, by closing day", pending("", "", true, Arrangement::ByDate), "fechacerr",
       "datetime(a.fechacerr), " + name},
      {"emission date order", pending("", "", false, Arrangement::DateOrder), "fechaotor", "datetime(a.fechaotor)"},
  };
  for (const Case& k : cases) {
    // The joins leave out rows whose program, document type or copy kind is unknown, and a.rowid
    // as last key stands for the stored order.
    QStringList expected;
    for (const QVariantList& r :
         t.db().rows("SELECT a.documento FROM alumnos a JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND "
                     "c.codigo = a.carrera JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = "
                     "a.tipodoc JOIN copias k ON k.codigo = a.copia WHERE a.cue = ? AND a.fechaimpr IS NULL AND a." +
                         k.date +
                         " IS NOT NULL ORDER BY " + k.order + ", a.rowid",
                     {c}))
      expected << r[0].toString();
    // Guards against two empty or tiny lists agreeing by chance of the data.
    ASSERT_GT(expected.size(), 10) << k.what;
    EXPECT_EQ(documents(list(t.db(), k.request)), expected) << k.what;
    // Every kept key is a listed row: the report counts its pages by them.
    const Key key = principalKey(t.db());
    EXPECT_EQ(build(t.db(), k.request, {}, key.cue, key.anexo).size(), expected.size()) << k.what;
  }
}

// A listing longer than the report reads at a time: its report, read a
// block at a time from the stored tables, holds the same rows in the same
// order, value for value, as the report of the whole list read at once,
// whichever pages are asked first.
TEST_F(ListingQuery, TheReportReadInBlocksHoldsTheWholeListsRows) {
  const QStringList surnames = {"Zapata", "Ñandú", "Nuñez", "Núñez", "Ábalos", "Abad", "Oca", "PÉREZ", "Perez"};
  // Nine surnames and seven names give 63 pairs for 1300 rows, so about twenty rows share each
  // name, and ties have to come out alike across block edges.
  for (int n = 0; n < 1300; ++n)
    t.insert("alumnos", {{"cue", "7654321"}, {"anexo", "00"}, {"documento", QString("X%1").arg(n)},
                         {"apellido", surnames[n % surnames.size()]}, {"nombres", QString("Ana %1").arg(n % 7)},
                         {"carrera", 1}, {"tipodoc", 1}, {"copia", 1}, {"fechaotor", "2024-03-01"}});
  t.db().exec("UPDATE establecimientos SET principal = (cue = '7654321')");
  principal::writePrincipalCopy(t.db());
  const QDateTime made(QDate(2024, 5, 6), QTime(7, 8));
  for (const Arrangement a : {Arrangement::Alphabetical, Arrangement::ByProgram}) {
    const Request r = pending("", "", false, a);
    // Both reports get the same creation time and request, so the way the rows are read is what
    // differs between them.
    const report::ReportData whole = reportData(r, list(t.db(), r), made);
    const Key k = principalKey(t.db());
    const report::ReportData blocks = reportData(t.db(), r, build(t.db(), r, {}, k.cue, k.anexo), made);
    // The fixture's D09 makes it 1301 rows.
    ASSERT_GT(whole.rowCount(), 1300);
    ASSERT_EQ(blocks.rowCount(), whole.rowCount());
    ASSERT_EQ(blocks.columns(), whole.columns());
    // From the end back, then from the start: blocks are read and let go.
    for (int row = whole.rowCount() - 1; row >= 0; --row)
      for (int c = 0; c < whole.columns().size(); ++c)
        ASSERT_EQ(blocks.value(row, c), whole.value(row, c)) << "row " << row << ", " << whole.columns()[c].toStdString();
    // Steps of 97 rows go forward through blocks that the backward pass has already left behind.
    for (int row = 0; row < whole.rowCount(); row += 97) ASSERT_EQ(blocks.value(row, 2), whole.value(row, 2));
    // A row past the end gives an invalid value.
    EXPECT_FALSE(blocks.value(whole.rowCount(), 0).isValid());
  }
}

TEST(ListingBounds, DateTextThatIsNoDateIsRefusedNamingTheField) {
  struct Case {
    Request request;
    QString message;
  };
  // The first has the right shape but names a day that does not exist, the second has letters for
  // digits, the third is too short. The field's name follows the kind of listing: "Desde Fecha"
  // when pending, "Desde Fecha de Impresión" when printed.
  const QList<Case> cases = {
      {{Kind::Pending, "31/02/2024", ""}, "La fecha de «Desde Fecha» no es una fecha válida (dd/mm/aaaa)."},
      {{Kind::Pending, "01/03/2024", "ab/cd/efgh"}, "La fecha de «Hasta Fecha» no es una fecha válida (dd/mm/aaaa)."},
      {{Kind::Printed, "1/3/24", ""},
       "La fecha de «Desde Fecha de Impresión» no es una fecha válida (dd/mm/aaaa)."},
  };
  for (const Case& c : cases) {
    const BoundsReading b = readBounds(c.request);
    ASSERT_TRUE(b.refusal.has_value()) << c.message.toStdString();
    EXPECT_EQ(b.refusal->text, c.message);
    EXPECT_EQ(b.refusal->type, box::Warning);
  }
}

TEST_F(ListingQuery, NoPrincipalEstablishmentListsNothing) {
  // The transcripts themselves stay stored, so the empty result comes from the missing principal
  // alone.
  t.db().exec("UPDATE establecimientos SET principal = 0");
  principal::writePrincipalCopy(t.db());
  EXPECT_TRUE(list(t.db(), pending("", "", false)).isEmpty());
}
