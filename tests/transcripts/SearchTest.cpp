/*
 * Checks the transcript list below the screen: its order, its series, its filters, the entries
 * offered for filtering, and what the editor session holds once a row is handed back. Tests store
 * rows straight into the database with student(), header() and printedOn(), then read them either
 * whole with build() or in pages with make() and page(). Filters are applied in two ways, by
 * keeps() on a record in memory and by page() in its query, and the filter tests require the same
 * rows from both. The hand-back tests pick a listed record and give it to an open
 * TranscriptSession.
 */
#include <QCollator>
#include <algorithm>

#include "transcripts/SearchHandBack.h"
#include "transcripts/TranscriptFixture.h"
#include "transcripts/TranscriptSearchFilter.h"
#include "transcripts/TranscriptSearchList.h"

using namespace cal;
using namespace cal::test;

namespace {

// Program 1 "BACHILLER" (equivalence "EQUIVALE") and program 2 "TECNICO"
// (equivalence "TECNICO MEDIO") with transcripts stored straight.
class SearchTest : public TranscriptFixture {
 protected:
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
    program(2, "TECNICO");
    db().exec("UPDATE carreras SET descripci2 = 'TECNICO MEDIO' WHERE codigo = 2");
  }

  void student(const QString& doc, const QString& surname, const QString& names, qint64 prog = 1,
               const QVariantMap& extra = {}) {
    // Entries in extra are inserted last and replace the defaults of the same key, so a caller can
    // override any column set here.
    QVariantMap row{{"apellido", surname}, {"nombres", names}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    header(1, doc, prog, row);
  }

  void printedOn(const QString& doc, qint64 prog, qint64 serie, const QVariantMap& extra = {}) {
    // The paper number is built from the series and the rows already stored, so that successive
    // printings differ: with an empty table series 2016 gets 20160, and a following 2017 gets
    // 20171.
    QVariantMap row{{"cue", kCue},     {"anexo", kAnexo}, {"tipodoc", 1},          {"documento", doc},
                    {"carrera", prog}, {"impreso", 1},    {"papelserie", serie}, {"papelnumer", serie * 10 + count("impresiones")}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    m.insert("impresiones", row);
  }

  // "surname/program/series" of the list, in its order.
  QStringList listed(const TranscriptSearchFilter& f = {}) {
    QStringList out;
    // The list is built whole and filtered here by keeps(), without the paged query. A default
    // filter keeps every row, so listed() with no argument shows the full order.
    for (const Record& r : TranscriptSearchList(db()).build(kCue, kAnexo))
      if (f.keeps(r)) out.append(QString("%1/%2/%3").arg(r.text("apellido")).arg(r.integer("carrera")).arg(r.integer("serie")));
    return out;
  }
};

TEST_F(SearchTest, WithNothingPrintedEveryTranscriptIsListedBySurnameAndNames) {
  student("3", "RUIZ", "ANA");
  student("1", "PAEZ", "LUIS");
  student("2", "PAEZ", "ANA", 2);
  student("4", "SOSA", "EVA", 1, {{"impreso", 1}});  // printed, though no printing record says so
  // The two PAEZ rows are ordered by names, ANA before LUIS, although ANA's program has the higher
  // number. SOSA is marked as printed but has no printing record, so its series is 0.
  EXPECT_EQ(listed(), QStringList({"PAEZ/2/0", "PAEZ/1/0", "RUIZ/1/0", "SOSA/1/0"}));
  const Record first = TranscriptSearchList(db()).build(kCue, kAnexo)[0];
  EXPECT_EQ(first.text("nombres"), "ANA");
  EXPECT_EQ(first.text("destipo"), "D.N.I.");
  EXPECT_EQ(first.text("descripci1"), "TECNICO");
  EXPECT_EQ(first.text("descripci2"), "TECNICO MEDIO");
}

// A printed transcript is listed once, with the series of its own printing in
// force: printings of its other program, annulled ones and another student's
// whose number begins with this one's are not its own.
TEST_F(SearchTest, UnprintedComeFirstThenPrintedEachOnceWithItsOwnSeries) {
  student("10", "ZAPATA", "ANA");
  student("11", "ALVAREZ", "LUIS", 1, {{"impreso", 1}});
  student("11", "ALVAREZ", "LUIS", 2, {{"impreso", 1}});
  student("12", "MORENO", "EVA", 1, {{"impreso", 1}});
  student("13", "BRITO", "JUAN");
  // The extra values override the impreso 1 that printedOn sets. Counting this annulled printing
  // would either list ALVAREZ's first program twice or show 2016 in place of 2017.
  printedOn("11", 1, 2016, {{"anulado", 1}, {"impreso", 0}});
  printedOn("11", 1, 2017);
  printedOn("11", 2, 2018);
  printedOn("110", 1, 2019);
  printedOn("12", 1, 2016);
  // Student 11 has one row for each program, with series 2017 and 2018. The 2019 printing belongs
  // to document 110, so a match on the beginning of the number would wrongly bring it in here.
  EXPECT_EQ(listed(), QStringList({"BRITO/1/0", "ZAPATA/1/0", "ALVAREZ/1/2017", "ALVAREZ/2/2018", "MORENO/1/2016"}));

  TranscriptSearchFilter onSeries;
  onSeries.serie = 2017;
  EXPECT_EQ(listed(onSeries), QStringList({"ALVAREZ/1/2017"}));
}

// Names of every kind are listed unprinted first, then in the Spanish order
// of surname and names, equal names in their stored order, whichever way the
// list is read: through the index of names, or sorted whole once a name holds
// a character the index's key does not fold. Read a page at a time, of any
// size, every row comes once; a printed transcript whose document has blanks
// around it still shows its series.
TEST_F(SearchTest, TrickyNamesListInSpanishOrderReadInPagesOfAnySize) {
  struct Name {
    const char *surname, *names;
    bool printed;
  };
  // The entries differ by as little as an accent, a capital, a blank, a hyphen or an apostrophe,
  // and some are exact repeats such as GÓMEZ, ANA. Their 37 documents run from 100 to 136, which
  // is what tells repeated names apart in the results.
  const QList<Name> names = {
      {"PÉREZ", "ANA", false},     {"PEREZ", "ANA", false},      {"Perez", "ana", false},    {"PEREZ", "ANA", true},
      {"PEREZ", "", false},        {"PEREZ ", "ANA", false},     {" PEREZ", "ANA", false},   {"PEREZA", "ANA", false},
      {"PEREZ-GOMEZ", "LUIS", false}, {"PEREZ GOMEZ", "LUIS", false}, {"PÉREZ GÓMEZ", "LUIS", true},
      {"D'ALESSANDRO", "EVA", false}, {"DALESSANDRO", "EVA", false}, {"D ALESSANDRO", "EVA", false},
      {"NUÑEZ", "JOSÉ", false},    {"NUNEZ", "JOSE", false},     {"NUÑEZ", "JOSE", false},   {"NÚÑEZ", "JOSÉ MARÍA", false},
      {"MÜLLER", "ANA", false},    {"MULLER", "ANA", false},     {"ÑANDÚ", "ANA", false},    {"NZ", "ANA", false},
      {"O", "ANA", false},         {"ST. JAMES", "EVA", false},  {"ST JAMES", "EVA", false}, {"ZÚÑIGA", "ÁNGEL", false},
      {"ZUNIGA", "ANGEL", true},   {"zúñiga", "ángel", false},   {"", "ANA", false},         {"A", "B", false},
      {"A", "A B", false},         {"A", "A-B", false},          {"A", "AB", false},         {"GÓMEZ", "ANA", false},
      {"GOMEZ", "ANA", false},     {"GÓMEZ", "ANA", false},      {"GOMEZ", "ÁNA", true}};
  int doc = 100;
  for (const Name& n : names)
    student(QString::number(doc++), QString::fromUtf8(n.surname), QString::fromUtf8(n.names), 1,
            n.printed ? QVariantMap{{"impreso", 1}} : QVariantMap{});
  // The transcript stores its document with blanks around it and the printing without them, so
  // series 2021 is found only if the two are matched with the blanks set aside.
  student(" 300 ", "PEÑA", "ANA", 1, {{"impreso", 1}});
  printedOn("300", 1, 2021);

  // The order told apart from the program's: every listed row sorted here.
  const auto expected = [&] {
    QCollator es{QLocale(QLocale::Spanish, QLocale::Spain)};
    es.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QVariantList> rows = db().rows("SELECT apellido, nombres, impreso = 1, documento FROM alumnos ORDER BY rowid");
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) {
      if (a[2] != b[2]) return a[2].toInt() < b[2].toInt();
      if (const int c = es.compare(a[0].toString(), b[0].toString())) return c < 0;
      return es.compare(a[1].toString(), b[1].toString()) < 0;
    });
    QStringList out;
    for (const QVariantList& r : rows) out.append(r[0].toString() + "|" + r[1].toString() + "|" + r[3].toString());
    return out;
  };
  // The list read as the grid reads it: a page at a time, a short one its end.
  const auto read = [&](int size, bool& sorted) {
    TranscriptSearchList list(db());
    TranscriptSearchList::Cursor at = list.make(kCue, kAnexo);
    sorted = at.sorted;
    QStringList out;
    for (QList<Record> page; (page = list.page({}, at, size)).size() > 0;) {
      for (const Record& r : page) out.append(r.text("apellido") + "|" + r.text("nombres") + "|" + r.text("documento"));
      // A page shorter than asked for is the last. When the rows divide evenly no page is short,
      // and the loop ends on an empty one: the 38 rows in pages of 2 fill 19 pages and need a
      // twentieth call, while in pages of 3 the thirteenth holds 2 rows and ends it.
      if (page.size() < size) break;
    }
    return out;
  };
  for (const bool foreign : {false, true}) {
    SCOPED_TRACE(foreign ? "a name the key does not fold" : "every name folded");
    // One name with Ç is enough to move the whole list from the index to sorting, which the check
    // on sorted confirms for every page size.
    if (foreign) student("400", "FRANÇOIS", "ANA");
    for (const int size : {1, 2, 3, 7, 1000}) {
      bool sorted = false;
      EXPECT_EQ(read(size, sorted), expected()) << "pages of " << size;
      EXPECT_EQ(sorted, foreign);
    }
  }
  TranscriptSearchFilter onSeries;
  onSeries.serie = 2021;
  TranscriptSearchList list(db());
  // The row with Ç is still stored from the loop above, so the sorted reading is tried first;
  // deleting it brings the index back for the second round. The series filter has to work in both.
  for (const bool foreign : {true, false}) {
    if (!foreign) db().exec("DELETE FROM alumnos WHERE documento = '400'");
    TranscriptSearchList::Cursor at = list.make(kCue, kAnexo);
    const QList<Record> printed = list.page(onSeries, at, 10);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].text("apellido"), "PEÑA");
    EXPECT_EQ(printed[0].integer("serie"), 2021);
  }
}

TEST_F(SearchTest, ATranscriptWithoutItsDocumentTypeOrProgramIsNotListed) {
  student("20", "GIL", "ANA");
  // Document type 99 and, on the next line, program 9 have no entry of their own, so neither row
  // can be shown with its descriptions and both are left out.
  header(99, "21", 1, {{"apellido", "SIN TIPO"}});
  header(1, "22", 9, {{"apellido", "SIN CARRERA"}});
  EXPECT_EQ(listed(), QStringList({"GIL/1/0"}));
}

TEST_F(SearchTest, EachFilterKeepsItsRows) {
  // The second name is not plain printedOn because a local variable of that name would hide the
  // helper called further down.
  const QDateTime closedOn(QDate(2019, 2, 1), QTime(10, 30)), printedOn2(QDate(2019, 3, 4), QTime(16, 0));
  student("30123", "Fernandez", "MARIA JOSE", 1, {{"cerrado", 1}, {"fechacerr", closedOn}});
  student("30999", "HERNANDEZ", "JOSE", 2);
  // LOPEZ is closed one day after Fernandez, so the closing date filter must tell the two days
  // apart. It is also the only printed row and therefore comes last in every expected list that
  // has it.
  student("301", "LOPEZ", "ANA", 1,
          {{"cerrado", 1}, {"fechacerr", closedOn.addDays(1)}, {"impreso", 1}, {"fechaimpr", printedOn2}});
  header(4, "X55", 2, {{"apellido", "SMITH"}, {"nombres", "JOHN"}});
  printedOn("301", 1, 2017);
  student("302", "GÓMEZ", "ÑANDÚ");
  // The number now begins with a blank. Typing "30" must still find it, and the screen's query
  // must agree with keeps() on that.
  db().exec("UPDATE alumnos SET documento = ' 302' WHERE documento = '302'");
  student("303", "PEÑA", "EVA D'ARC");

  struct Case {
    const char* name;
    TranscriptSearchFilter f;
    QStringList surnames;
  };
  // Starts from a default filter and lets the case set only the fields it is about, so nothing
  // else narrows the result.
  const auto with = [](auto set) {
    TranscriptSearchFilter f;
    set(f);
    return f;
  };
  // Expected surnames are in list order, unprinted first. Document numbers match from their
  // beginning: "301" keeps 30123 and 301, while "0999" does not find 30999. Names match anywhere,
  // without regard to case, outer blanks or accents, so " NANDEZ " finds both Fernandez and
  // HERNANDEZ. Ñ is not folded into N, so "PEN" does not find PEÑA.
  const QList<Case> cases = {
      {"nothing", {}, {"Fernandez", "GÓMEZ", "HERNANDEZ", "PEÑA", "SMITH", "LOPEZ"}},
      {"document type", with([](auto& f) { f.tipodoc = 4; }), {"SMITH"}},
      {"document number begins", with([](auto& f) { f.documento = "301"; }), {"Fernandez", "LOPEZ"}},
      {"document number, a longer one", with([](auto& f) { f.documento = "3012"; }), {"Fernandez"}},
      {"document number held only inside", with([](auto& f) { f.documento = "0999"; }), {}},
      {"document number blank", with([](auto& f) { f.documento = "   "; }),
       {"Fernandez", "GÓMEZ", "HERNANDEZ", "PEÑA", "SMITH", "LOPEZ"}},
      {"document number stored after a blank", with([](auto& f) { f.documento = "30"; }),
       {"Fernandez", "GÓMEZ", "HERNANDEZ", "PEÑA", "LOPEZ"}},
      {"document number typed with a blank inside", with([](auto& f) { f.documento = "30 1"; }), {}},
      {"surname without its accent", with([](auto& f) { f.apellido = "GOM"; }), {"GÓMEZ"}},
      {"surname typed with an accent", with([](auto& f) { f.apellido = "gómez"; }), {"GÓMEZ"}},
      {"names with Ñ", with([](auto& f) { f.nombres = "ÑANDU"; }), {"GÓMEZ"}},
      {"Ñ is a letter of its own", with([](auto& f) { f.nombres = "NANDU"; }), {}},
      {"N is not the start of Ñ", with([](auto& f) { f.apellido = "PEN"; }), {}},
      {"Ñ typed small", with([](auto& f) { f.apellido = "peñ"; }), {"PEÑA"}},
      {"names with an apostrophe", with([](auto& f) { f.nombres = "d'a"; }), {"PEÑA"}},
      {"a character no name holds", with([](auto& f) { f.apellido = "*"; }), {}},
      {"a letter whose mark is set aside", with([](auto& f) { f.apellido = "Ç"; }), {}},
      {"surname in the middle, any case", with([](auto& f) { f.apellido = " NANDEZ "; }), {"Fernandez", "HERNANDEZ"}},
      {"surname at the start", with([](auto& f) { f.apellido = "FER"; }), {"Fernandez"}},
      {"names", with([](auto& f) { f.nombres = "JOSE"; }), {"Fernandez", "HERNANDEZ"}},
      {"title", with([](auto& f) { f.title = "TECNICO"; }), {"HERNANDEZ", "SMITH"}},
      {"equivalence", with([](auto& f) { f.equivalence = "EQUIVALE"; }), {"Fernandez", "GÓMEZ", "PEÑA", "LOPEZ"}},
      {"closing date", with([](auto& f) { f.closed = QDate(2019, 2, 1); }), {"Fernandez"}},
      {"printing date", with([](auto& f) { f.printed = QDate(2019, 3, 4); }), {"LOPEZ"}},
      {"series", with([](auto& f) { f.serie = 2017; }), {"LOPEZ"}},
      {"series of none", with([](auto& f) { f.serie = 2016; }), {}},
      {"two at once", with([](auto& f) {
         // JOSE alone keeps Fernandez and HERNANDEZ; BACH then drops HERNANDEZ, whose program is
         // TECNICO. Filters set together must all hold.
         f.nombres = "JOSE";
         f.title = "BACH";
       }),
       {"Fernandez"}},
  };
  // The screen's query keeps the same rows as the test on a row in hand.
  TranscriptSearchList list(db());
  const QList<Record> rows = list.build(kCue, kAnexo);
  const TranscriptSearchList::Cursor start = list.make(kCue, kAnexo);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList kept, queried;
    for (const Record& r : rows)
      if (c.f.keeps(r)) kept.append(r.text("apellido"));
    // Each case reads from its own copy of the starting cursor, since page() moves the one it is
    // given. With six rows stored, a single page of 100 holds any result.
    TranscriptSearchList::Cursor at = start;
    for (const Record& r : list.page(c.f, at, 100)) queried.append(r.text("apellido"));
    // Both results are compared with the written list and not just with each other, so a mistake
    // shared by keeps() and the query still shows.
    EXPECT_EQ(kept, c.surnames);
    EXPECT_EQ(queried, c.surnames);
  }
}

// A typed number that few documents begin with is looked for through the
// look-up by document, one that many begin with by reading the list: both
// keep the rows the test on a row in hand keeps, blanks at the start of a
// stored number aside, whatever page the reading is at.
TEST_F(SearchTest, ADocumentFilterKeepsItsRowsWhetherFewOrManyBeginWithIt) {
  // Stores 4300 rows numbered 70000 to 74299 in a single statement. Odd numbers get a blank in
  // front, so every range of numbers mixes both forms.
  db().exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4299) "
            "INSERT INTO alumnos (cue, anexo, apellido, nombres, tipodoc, documento, carrera, lugarnac) "
            "SELECT ?1, ?2, 'A' || (i % 97), 'B' || i, 1, CASE WHEN i % 2 THEN ' ' ELSE '' END || (70000 + i), 1, "
            "'CORDOBA' FROM n",
            {kCue, kAnexo});
  // This number starts with a tab, not a space, and is not expected to match "7".
  student("\t70001", "TAB", "ANA");
  student("8", "OCHO", "ANA", 1, {{"impreso", 1}});
  TranscriptSearchList list(db());
  const QList<Record> rows = list.build(kCue, kAnexo);
  const TranscriptSearchList::Cursor start = list.make(kCue, kAnexo);
  // The typed numbers run from very common to absent: "7" begins 4300 documents, "70" 1000, "701"
  // 100, "7429" ten, "74299" one and "742990" none. The blanks around " 7000 " are set aside,
  // which leaves the ten from 70000 to 70009.
  for (const char* typed : {"7", "70", "701", "7429", "74299", "742990", "8", "9", " 7000 "}) {
    SCOPED_TRACE(typed);
    TranscriptSearchFilter f;
    f.documento = typed;
    QStringList kept, queried;
    for (const Record& r : rows)
      if (f.keeps(r)) kept.append(r.text("documento"));
    TranscriptSearchList::Cursor at = start;
    // Reads until a page comes back empty, so page() must also answer properly once the list has
    // run out. For "7" that means six pages of 700, one of 100 and then an empty one.
    for (QList<Record> page; !(page = list.page(f, at, 700)).isEmpty();)
      for (const Record& r : page) queried.append(r.text("documento"));
    EXPECT_EQ(queried, kept);
  }
  TranscriptSearchFilter seven;
  seven.documento = "7";
  int sevens = 0;
  for (const Record& r : rows) sevens += seven.keeps(r);
  // The comparison above would also pass if both ways were wrong alike, so the number is fixed
  // here: all generated rows and not the one with the tab.
  EXPECT_EQ(sevens, 4300);
}

// The list holds only what it shows, filters on and hands back, each row
// with its own values, however many rows share a text.
TEST_F(SearchTest, EachListedRowHoldsItsOwnStoredValues) {
  student("70", "GOMEZ", "ANA", 1, {{"lugarnac", "ROSARIO"}, {"fechanac", QDate(2001, 4, 5)}, {"fechagre", QDate(2019, 12, 1)}});
  student("71", "GOMEZ", "ANA MARIA", 2, {{"cerrado", 1}, {"fechacerr", QDateTime(QDate(2020, 2, 3), QTime(9, 15))}});
  student("72", "DIAZ", "ANA", 1, {{"impreso", 1}, {"fechaimpr", QDateTime(QDate(2021, 5, 6), QTime(11, 0))}});
  // Surname and names are swapped against document 70, so the same texts occur in different
  // columns. A row that took a shared text from the wrong column would show up in the comparison
  // below.
  student("73", "ANA", "GOMEZ", 2, {{"lugarnac", "1234567"}});
  header(4, "X9", 2, {{"apellido", "SMITH"}, {"nombres", "JOHN"}});
  printedOn("72", 1, 2020);
  const QList<Record> rows = TranscriptSearchList(db()).build(kCue, kAnexo);
  // Reads the temporary table directly, with the full sort order written out, so that row i here
  // is the same transcript as row i of the built list.
  const QList<Record> stored = db().records(TranscriptSearchList::table(), "temp.walumn",
                                            "ORDER BY k0, k1, a0, a1 COLLATE es, k2, n0, n1 COLLATE es, orden");
  // These two checks stop the test on a mismatch, because the loop and the lines after it index
  // both lists by position.
  ASSERT_EQ(rows.size(), 5);
  ASSERT_EQ(stored.size(), rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i)
    for (const schema::Field& f : TranscriptSearchList::listed().fields)
      EXPECT_EQ(rows[i].value(f.name), stored[i].value(f.name)) << "row " << i << ", " << qPrintable(f.name);
  // The printed DIAZ comes last, after ANA, the two GOMEZ rows and SMITH. Row 0 is ANA, whose
  // value of digits alone must come back as the same text.
  EXPECT_EQ(rows[4].integer("serie"), 2020);
  EXPECT_EQ(rows[0].text("lugarnac"), "1234567");
}

TEST_F(SearchTest, FilterListsOfferTheEstablishmentsEntries) {
  program(3, "BACHILLER", true);
  db().exec("UPDATE carreras SET descripci2 = 'EQUIVALE' WHERE codigo = 3");
  student("40", "PAZ", "ANA", 1, {{"fechacerr", QDateTime(QDate(2019, 2, 1), QTime(9, 0))}});
  // Closed on the same day as document 40 but at another hour: the list offers days, so the two
  // give one entry.
  student("41", "PAZ", "EVA", 1, {{"fechacerr", QDateTime(QDate(2019, 2, 1), QTime(15, 0))}});
  student("42", "PAZ", "LIA", 1,
          {{"fechacerr", QDateTime(QDate(2018, 7, 9), QTime(9, 0))}, {"fechaimpr", QDateTime(QDate(2019, 5, 6), QTime(9, 0))}});
  db().exec("UPDATE tipodoc SET fechbaja = '2020-01-01 00:00:00' WHERE codigo = 2");
  const auto c = TranscriptSearchList(db()).choices(kCue, kAnexo);
  ASSERT_GE(c.documentTypes.size(), 3);
  EXPECT_EQ(c.documentTypes[0].first, 1);
  EXPECT_EQ(c.documentTypes[1].first, 2);  // withdrawn, still offered
  // Titles are listed once per program, so BACHILLER appears for programs 1 and 3, whereas the
  // EQUIVALE they share is offered once.
  EXPECT_EQ(c.titles, QStringList({"BACHILLER", "TECNICO", "BACHILLER"}));
  EXPECT_EQ(c.equivalences, QStringList({"EQUIVALE", "TECNICO MEDIO"}));
  // Days come in ascending order, although the 2018 one was stored last.
  EXPECT_EQ(c.closed, QList<QDate>({QDate(2018, 7, 9), QDate(2019, 2, 1)}));
  EXPECT_EQ(c.printed, QList<QDate>({QDate(2019, 5, 6)}));
}

class HandBackTest : public SearchTest {
 protected:
  // Looks a row up by document and program together, as one student may have a transcript in each
  // program. A row that is not found is reported with ADD_FAILURE, because the ASSERT macros
  // cannot be used in a function that returns a value; the empty record only lets the test carry
  // on.
  Record chosen(const QString& doc, qint64 prog) {
    for (const Record& r : TranscriptSearchList(db()).build(kCue, kAnexo))
      if (r.text("documento") == doc && r.integer("carrera") == prog) return r;
    ADD_FAILURE() << "not listed";
    return Record(TranscriptSearchList::table());
  }
};

TEST_F(HandBackTest, ControlsFollowTheLoadedTranscriptsState) {
  struct Case {
    const char* name;
    QVariantMap state;
    // These are the expected states of the controls, not stored values. The cerrado control is on
    // for the closed, unprinted transcript and off for the printed one, though both store cerrado
    // as 1.
    bool imprimir, modificar, eliminar, cerrado;
    std::optional<qint64> copyKind;
  };
  // Each further state takes controls away: closing removes modificar and eliminar, printing also
  // removes cerrado, and exporting removes imprimir too. The exported row stores copia 1 but must
  // return no copy kind.
  const QList<Case> cases = {
      {"open", {{"copia", 2}}, true, true, true, true, 2},
      {"closed, not printed", {{"cerrado", 1}, {"copia", 1}}, true, false, false, true, 1},
      {"printed", {{"cerrado", 1}, {"impreso", 1}, {"copia", 1}}, true, false, false, false, 1},
      {"exported", {{"cerrado", 1}, {"exportado", 1}, {"copia", 1}}, false, false, false, false, std::nullopt},
  };
  int doc = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case stores its own document, from 50 to 53, and opens a new session, so no state
    // passes from one case to the next.
    const QString number = QString::number(doc++);
    student(number, "ROJAS", "ANA", 1, c.state);
    TranscriptSession s(db());
    s.open();
    const EditorControls got = transcript_search::handBack(s, chosen(number, 1));
    EXPECT_EQ(got.imprimir, c.imprimir);
    EXPECT_EQ(got.modificar, c.modificar);
    EXPECT_EQ(got.eliminar, c.eliminar);
    EXPECT_FALSE(got.guardar);
    EXPECT_EQ(got.cerrado, c.cerrado);
    EXPECT_FALSE(got.copia);
    EXPECT_EQ(got.copyKind, c.copyKind);
    // An exported transcript's copy kind stays as it was shown.
    EXPECT_FALSE(got.showsNoCopyKind);
    // The session is in the same mode for all four states, exported included; only the controls
    // differ.
    EXPECT_EQ(s.mode(), EditorMode::Modifying);
    EXPECT_EQ(s.loadedKey(), key(1, number, 1));
    EXPECT_EQ(s.working().header()->text("documento"), number);
  }
}

TEST_F(HandBackTest, TheStoredLinesComeWithTheirOwnNamesAndTheAverageIsComputed) {
  // The stored average of 2.0 is deliberately far from the real one, so the test notices if it is
  // merely passed on.
  student("60", "VEGA", "ANA", 1, {{"promedio", 2.0}});
  // The lines are stored out of order, and one has an empty name. They must come back in order,
  // with that name left empty and the others as stored, even where the plan no longer has the
  // subject.
  line(1, "60", 1, 1, 2, 8, "LENGUA DE ANTES");
  line(1, "60", 1, 1, 1, 6, "");
  line(1, "60", 1, 2, 9, 9, "YA NO ESTA EN EL PLAN");
  // This line is left out of both the working lines and the average.
  line(1, "60", 1, 8, 1, 4, "OCTAVO");
  TranscriptSession s(db());
  s.open();
  transcript_search::handBack(s, chosen("60", 1));
  EXPECT_EQ(workingLines(s), QStringList({"1:1:", "1:2:LENGUA DE ANTES", "2:9:YA NO ESTA EN EL PLAN"}));
  // The three remaining grades give (8 + 6 + 9) / 3 = 7.666..., rounded to 7.67. Had the 4 been
  // counted, the result would be 6.75. The header must hold the new value as well.
  EXPECT_DOUBLE_EQ(s.average(), 7.67);
  EXPECT_DOUBLE_EQ(s.working().header()->number("promedio"), 7.67);
  EXPECT_EQ(s.working().programCode(), 1);
  EXPECT_TRUE(s.summary().startsWith("Título o Certificado: BACHILLER"));
}

}  // namespace
