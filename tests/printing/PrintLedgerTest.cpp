/*
 * Runs the print ledger against a real database in a temporary install and reads back what it
 * stored. Each test builds its own Ledger, puts earlier printings in with add(), then calls
 * record(), annul() or formInForce(). Results are checked in three places that have to agree: the
 * rows of impresiones, the impreso and fechaimpr of the stored transcripts in alumnos, and the
 * working header the editor shows. A paper form is known by series and number, and much of the
 * checking is about who may hold it.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "printing/PrintLedger.h"
#include "store/Database.h"
#include "support/Refusals.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptTables.h"
#include "transcripts/WorkingTranscript.h"

using namespace cal;

namespace {

const TranscriptKey kStudent{"0600001", "00", 1, "30111222", 10};

// A stored printing of a student on a paper form.
struct Printing {
  // The defaults are the student, series and number that page() uses, so a Printing left as it is
  // stands on the very form a default page is printed on.
  QString documento = "30111222";
  qint64 carrera = 10;
  qint64 series = 2016, number = 45;
  // One flag for each page, stored as imprepag1 to imprepag4.
  std::array<int, 4> pages{};
  int anulado = 0;
  QString observacio;
};

struct Ledger {
  // Has to stay above db: members are initialised in the order they are declared, and db refers to
  // the database that setUp() on this machine returns.
  test::TempInstall machine;
  Database& db = machine.setUp();

  Ledger() {
    for (qint64 program : {10, 20, 30}) {
      TranscriptKey k = kStudent;
      k.carrera = program;
      Record r(schema::table("alumnos"));
      k.writeInto(r);
      r.set("cerrado", 1);
      db.insert("alumnos", r);
    }
    // The editor shows the transcript of program 10.
    WorkingTranscript w(db);
    w.make();
    // Only the key is filled in, so the working header starts with no printed mark and
    // headerPrinted() reads 0 until a form is completed.
    Record header(transcript_tables::header());
    kStudent.writeInto(header);
    w.setHeader(header);
  }

  // Inserts the row directly, without the ledger's own checks, so a test can set up any earlier
  // state. The state columns follow anulado: a printing in force gets impreso 1 and no annulment
  // date, an annulled one impreso 0 and a fixed date.
  void add(const Printing& p) {
    machine.insert("impresiones", {{"cue", kStudent.cue},
                                   {"anexo", kStudent.anexo},
                                   {"tipodoc", 1},
                                   {"documento", p.documento},
                                   {"carrera", p.carrera},
                                   {"nrotitulo", 1},
                                   {"papelserie", p.series},
                                   {"papelnumer", p.number},
                                   {"impreso", p.anulado ? 0 : 1},
                                   {"anulado", p.anulado},
                                   {"anuladofec", p.anulado ? QVariant(QDateTime(QDate(2025, 3, 1), QTime(9, 0)))
                                                            : QVariant()},
                                   {"observacio", p.observacio},
                                   {"cod_copia", 1},
                                   {"imprepag1", p.pages[0]},
                                   {"imprepag2", p.pages[1]},
                                   {"imprepag3", p.pages[2]},
                                   {"imprepag4", p.pages[3]}});
  }

  // In order of insertion, so rows[0] is the first printing a test added.
  QList<Record> printings() { return db.records(schema::table("impresiones"), "impresiones", "ORDER BY rowid"); }
  // The program alone finds the row, since the constructor stores transcripts of one student only.
  qint64 printed(qint64 program) {
    return db.scalar("SELECT impreso FROM alumnos WHERE carrera = ?", {program}).toLongLong();
  }
  QVariant printedOn(qint64 program) {
    return db.scalar("SELECT fechaimpr FROM alumnos WHERE carrera = ?", {program});
  }
  qint64 headerPrinted() { return db.scalar("SELECT impreso FROM work.walumnos").toLongLong(); }
};

// A page of program 10 with copy code 1. It leaves definitive at its default, so a partial print
// has to switch it off.
PrintLedger::Page page(int n, qint64 series = 2016, qint64 number = 45) {
  PrintLedger::Page p;
  p.key = kStudent;
  p.copyCode = 1;
  p.page = n;
  p.series = series;
  p.number = number;
  return p;
}

using Result = PrintLedger::Recording::Result;

}  // namespace

// Each case starts from a fresh ledger holding the printings in before, records one page and
// compares the outcome. Recording adds the page's flag to those already there, in whatever order
// pages come: page 3 after page 1 gives 1, 0, 1, 0. The transcript is marked printed only when the
// form is full, which takes two pages from series 2017 on and four before it.
TEST(PrintLedger, RecordsAPrintedPage) {
  struct Case {
    const char* what;
    QList<Printing> before;
    PrintLedger::Page page;
    Result result;
    std::array<int, 4> pages;  // of the student's row of program 10 on the form
    bool completed;
    qint64 rows;               // printings stored afterwards
  };
  // Copy code 0 makes a test print: nothing is recorded, though series and number are given.
  PrintLedger::Page test = page(1);
  test.copyCode = 0;
  PrintLedger::Page partial = page(2);
  partial.definitive = false;
  Printing otherStudent;
  otherStudent.documento = "30999888";
  otherStudent.pages = {1, 0, 0, 0};
  // The same form and pages as otherStudent, differing only in the annulment. That alone turns a
  // refusal into a recording, which adds a second row for the same paper number.
  Printing otherStudentAnnulled = otherStudent;
  otherStudentAnnulled.anulado = 1;
  Printing otherProgram;
  otherProgram.carrera = 20;
  otherProgram.pages = {1, 1, 0, 0};
  Printing threePages;
  threePages.pages = {1, 1, 1, 0};
  Printing onePageTwoPageSeries;
  onePageTwoPageSeries.series = 2018;
  onePageTwoPageSeries.pages = {1, 0, 0, 0};
  Printing onePage2017 = onePageTwoPageSeries;
  onePage2017.series = 2017;
  Printing twoPages;
  twoPages.pages = {1, 1, 0, 0};
  Printing full;
  full.pages = {1, 1, 1, 1};
  Printing firstPage;
  firstPage.pages = {1, 0, 0, 0};

  const Case cases[] = {
      {"a test print", {}, test, Result::NotRecorded, {}, false, 0},
      {"a partial print", {}, partial, Result::NotRecorded, {}, false, 0},
      {"a new form", {}, page(1), Result::Recorded, {1, 0, 0, 0}, false, 1},
      {"a later page", {firstPage}, page(3), Result::Recorded, {1, 0, 1, 0}, false, 1},
      {"the fourth page of a four-page form", {threePages}, page(4), Result::Recorded, {1, 1, 1, 1}, true, 1},
      {"the second page of a two-page form", {onePageTwoPageSeries}, page(2, 2018), Result::Recorded,
       {1, 1, 0, 0}, true, 1},
      // Both sides of the first two-page series and of the last page.
      {"the second page of a form of series 2017", {onePage2017}, page(2, 2017), Result::Recorded, {1, 1, 0, 0},
       true, 1},
      {"the second page of a form of series 2016", {firstPage}, page(2, 2016), Result::Recorded, {1, 1, 0, 0},
       false, 1},
      {"the third page of a four-page form", {twoPages}, page(3), Result::Recorded, {1, 1, 1, 0}, false, 1},
      {"a reprint", {full}, page(2), Result::Recorded, {1, 1, 1, 1}, true, 1},
      {"a number another student holds", {otherStudent}, page(1), Result::Refused, {}, false, 1},
      {"a number another student had annulled", {otherStudentAnnulled}, page(1), Result::Recorded,
       {1, 0, 0, 0}, false, 2},
      {"a number another program of the student holds", {otherProgram}, page(1), Result::Refused, {}, false, 1},
      {"no paper number", {}, page(1, 2016, 0), Result::Refused, {}, false, 0},
      {"no paper series", {}, page(1, 0, 45), Result::Refused, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ledger l;
    for (const Printing& p : c.before) l.add(p);
    const PrintLedger::Recording r = PrintLedger(l.db).record(c.page);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.completed, c.completed);
    EXPECT_EQ(l.printings().size(), c.rows);
    // The stored transcript and the editor's working header are marked together, and only by the
    // page that completes the form.
    EXPECT_EQ(l.printed(10), c.completed ? 1 : 0);
    EXPECT_EQ(l.headerPrinted(), c.completed ? 1 : 0);
    EXPECT_EQ(l.printedOn(10).isNull(), !c.completed);
    // Another program of the same student stays unmarked, whatever is recorded for program 10.
    EXPECT_EQ(l.printed(20), 0);
    if (c.result == Result::Refused) {
      EXPECT_TRUE(r.refusal);
    }
    // The other results store no page for this student's program 10, so there is no row to read
    // back.
    if (c.result != Result::Recorded) continue;
    EXPECT_EQ(r.pages, c.pages);
    // Looked up by student and program as well as by form, because after another student's
    // annulment two rows carry the same series and number.
    const auto mine = l.db.first(schema::table("impresiones"), "impresiones",
                                 "documento = ? AND carrera = 10 AND papelserie = ? AND papelnumer = ?",
                                 {kStudent.documento, c.page.series, c.page.number});
    ASSERT_TRUE(mine);
    const std::array<int, 4> stored{int(mine->integer("imprepag1")), int(mine->integer("imprepag2")),
                                    int(mine->integer("imprepag3")), int(mine->integer("imprepag4"))};
    EXPECT_EQ(stored, c.pages);
    EXPECT_EQ(mine->integer("anulado"), 0);
  }
}

// Starts with page 2 to show that a new row flags the page printed and not the ones before it.
// Copy code 3 and the observation are values that differ from those add() writes, so they can only
// come from the page.
TEST(PrintLedger, ANewFormsRowCarriesThePrint) {
  Ledger l;
  PrintLedger::Page p = page(2);
  p.copyCode = 3;
  p.observation = "SIN OBSERVACION";
  ASSERT_EQ(PrintLedger(l.db).record(p).result, Result::Recorded);
  const Record r = l.printings().first();
  EXPECT_EQ(r.text("cue"), kStudent.cue);
  EXPECT_EQ(r.text("anexo"), kStudent.anexo);
  EXPECT_EQ(r.integer("tipodoc"), 1);
  EXPECT_EQ(r.text("documento"), kStudent.documento);
  EXPECT_EQ(r.integer("carrera"), 10);
  EXPECT_EQ(r.integer("nrotitulo"), 1);
  EXPECT_EQ(r.integer("impreso"), 1);
  EXPECT_EQ(r.integer("cod_copia"), 3);
  EXPECT_EQ(r.text("observacio"), "SIN OBSERVACION");
  EXPECT_TRUE(r.stamp("impresofec").isValid());
  EXPECT_TRUE(r.stamp("fechalta").isValid());
  EXPECT_EQ(r.integer("imprepag1"), 0);
  EXPECT_EQ(r.integer("imprepag2"), 1);
}

TEST(PrintLedger, AnAnnulledFormPrintedAgainIsTakenBack) {
  // The student's own row, and a row annulled for another of his programs:
  // both are the same paper form taken back, never a second row.
  for (qint64 program : {10, 20}) {
    SCOPED_TRACE(program);
    Ledger l;
    Printing annulled;
    annulled.carrera = program;
    annulled.anulado = 1;
    annulled.observacio = "HOJA ROTA";
    l.add(annulled);
    const auto r = PrintLedger(l.db).record(page(2));
    ASSERT_EQ(r.result, Result::Recorded);
    ASSERT_EQ(l.printings().size(), 1);
    const Record row = l.printings().first();
    // The row annulled under program 20 now belongs to program 10, the one being printed.
    EXPECT_EQ(row.integer("carrera"), 10);
    EXPECT_EQ(row.integer("anulado"), 0);
    EXPECT_TRUE(row.value("anuladofec").isNull() || !row.stamp("anuladofec").isValid());
    // Taking a form back leaves impreso at the 0 it had while annulled, whereas a new row gets 1.
    // It is anulado that tells whether the form is in force.
    EXPECT_EQ(row.integer("impreso"), 0);
    EXPECT_EQ(row.text("observacio"), "HOJA ROTA");
    EXPECT_EQ(r.pages, (std::array<int, 4>{0, 1, 0, 0}));
  }
}

TEST(PrintLedger, AnotherStudentsFormIsRefusedNamingHisDocument) {
  Ledger l;
  Printing other;
  other.documento = "30999888";
  other.pages = {1, 1, 0, 0};
  l.add(other);
  // Page 3 is one the other student has not printed, so a write to his row would show in
  // imprepag3.
  const auto r = PrintLedger(l.db).record(page(3));
  EXPECT_EQ(r.result, Result::Refused);
  ASSERT_TRUE(r.refusal);
  EXPECT_TRUE(r.refusal->text.contains("30999888")) << r.refusal->text.toStdString();
  EXPECT_TRUE(r.refusal->text.contains("Serie : 2016 - Número : 45")) << r.refusal->text.toStdString();
  // The other student's record is as it was.
  const Record row = l.printings().first();
  EXPECT_EQ(row.integer("imprepag3"), 0);
  EXPECT_EQ(row.text("documento"), "30999888");
}

TEST(PrintLedger, AnnulmentClearsEveryTranscriptTheFormHeld) {
  Ledger l;
  // The form once held a page of program 20 (the transcript's key changed
  // since); program 30 was printed on another form.
  Printing onForm;
  onForm.carrera = 20;
  onForm.pages = {1, 1, 1, 1};
  l.add(onForm);
  Printing elsewhere;
  elsewhere.carrera = 30;
  elsewhere.number = 46;
  elsewhere.pages = {1, 1, 1, 1};
  l.add(elsewhere);
  Printing otherStudent;
  otherStudent.documento = "30999888";
  l.add(otherStudent);
  // Marks all three transcripts and the working header as printed, so that both what the annulment
  // clears and what it leaves can be seen.
  l.db.exec("UPDATE alumnos SET impreso = 1, fechaimpr = '2025-02-01 10:00:00'");
  l.db.exec("UPDATE work.walumnos SET impreso = 1, fechaimpr = '2025-02-01 10:00:00'");

  // The key names program 10, but the only row this student has on the form is of program 20. The
  // row is found by student and form, and both programs lose their printed mark: 10 as the one
  // named, 20 as the one the row holds. The observation is stored without its outer spaces.
  PrintLedger(l.db).annul(kStudent, 2016, 45, "  hoja manchada ");

  const QList<Record> rows = l.printings();
  EXPECT_EQ(rows[0].integer("anulado"), 1);
  EXPECT_EQ(rows[0].integer("impreso"), 0);
  EXPECT_EQ(rows[0].text("observacio"), "hoja manchada");
  EXPECT_TRUE(rows[0].stamp("anuladofec").isValid());
  for (const char* flag : {"imprepag1", "imprepag2", "imprepag3", "imprepag4"}) EXPECT_EQ(rows[0].integer(flag), 0);
  EXPECT_EQ(rows[1].integer("anulado"), 0);  // another form
  EXPECT_EQ(rows[2].integer("anulado"), 0);  // another student
  EXPECT_EQ(rows[2].integer("impreso"), 1);

  for (qint64 program : {10, 20}) {
    EXPECT_EQ(l.printed(program), 0) << program;
    EXPECT_TRUE(l.printedOn(program).isNull()) << program;
  }
  EXPECT_EQ(l.printed(30), 1);
  EXPECT_EQ(l.headerPrinted(), 0);

  // The other student's unannulled print still holds the form.
  EXPECT_EQ(PrintLedger(l.db).record(page(1)).result, Result::Refused);
}

// An observation of spaces counts as none. The screen can ask annulmentRefusal() for the message
// beforehand, but annul() also checks for itself and throws, leaving the row as it was.
TEST(PrintLedger, AnnulmentWithoutObservationWritesNothing) {
  Ledger l;
  Printing p;
  p.pages = {1, 0, 0, 0};
  l.add(p);
  for (const char* blank : {"", "   "}) {
    EXPECT_EQ(PrintLedger::annulmentRefusal(blank), Message::error("Debe ingresar la observación de Anulación"));
    EXPECT_THROW(PrintLedger(l.db).annul(kStudent, 2016, 45, blank), Error);
  }
  EXPECT_EQ(l.printings().first().integer("anulado"), 0);
  EXPECT_EQ(PrintLedger::annulmentRefusal("ROTA"), std::nullopt);
}

// An empty ledger, an annulled form (40) and a form of another program (41) all give nothing. Only
// number 42, unannulled and of program 10, is returned, and with its page flags.
TEST(PrintLedger, TheFormInForceIsTheProgramsUnannulledPrinting) {
  Ledger l;
  EXPECT_FALSE(PrintLedger(l.db).formInForce(kStudent));
  Printing annulled;
  annulled.number = 40;
  annulled.anulado = 1;
  l.add(annulled);
  Printing otherProgram;
  otherProgram.carrera = 20;
  otherProgram.number = 41;
  l.add(otherProgram);
  EXPECT_FALSE(PrintLedger(l.db).formInForce(kStudent));
  Printing inForce;
  inForce.number = 42;
  inForce.pages = {1, 1, 0, 0};
  l.add(inForce);
  const auto form = PrintLedger(l.db).formInForce(kStudent);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->integer("papelnumer"), 42);
  EXPECT_EQ(form->integer("imprepag2"), 1);
}
