/*
 * Checks the closing and reopening of a transcript against seeded tables, without a screen. A test
 * prepares rows, loads a TranscriptSession and hands one Input to change(), whose Outcome tells
 * the result, the message, whether the box ends up ticked and the year concerned. The fixture
 * counts how often the closing and plan questions were put, so that a check which refuses can be
 * told from a question answered no. Expectations then read both the stored rows and the session's
 * working copy, since the header's closed state has to match in the two. The reopening tests start
 * from the same student with everything already closed.
 */
#include "transcripts/TranscriptClosing.h"
#include "transcripts/TranscriptFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

using Result = TranscriptClosing::Result;
using Input = TranscriptClosing::Input;

const QDate kBirth(2000, 3, 5), kGraduation(2018, 12, 15), kEmission(2019, 2, 1);

// Student 600 with transcripts of programs 1 and 2, both open and complete.
class ClosingTest : public TranscriptFixture {
 protected:
  // Each program gets one header and one line: year 1, subject 1, grade 8. Program 2 serves as a
  // witness, because a write that forgot to filter on the program would show in its header.
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
    program(2, "TECNICO");
    subject(2, 1, 1, "DIBUJO");
    for (qint64 prog : {1, 2}) {
      header(1, "600", prog, {{"fechanac", kBirth}});
      line(1, "600", prog, 1, 1, 8);
    }
  }

  // Built anew for each call from the session's working copy and loaded key, so the session must
  // be loaded before this is used.
  TranscriptClosing closing(TranscriptSession& s) { return TranscriptClosing(db(), s.working(), s.loadedKey()); }

  // The editor showing the stored transcript of program `prog`.
  void show(TranscriptSession& s, qint64 prog = 1) {
    s.open();
    s.load(key(1, "600", prog));
  }

  // What the screen hands over when the box is changed on a complete transcript.
  static Input complete(bool close) { return Input{close, false, kBirth, kGraduation, kEmission, 1}; }

  // The closing question and the first plan question count the call and then answer, by way of the
  // comma operator. The plan answers are fixed: yes to updating, and no to the second question,
  // which leaves existing grades alone.
  TranscriptClosing::Outcome change(TranscriptSession& s, const Input& in, bool yes = true) {
    PlanSynchronisation::Questions ask{[this] { return ++syncAsked, true; }, [] { return false; }};
    return closing(s).change(in, [&] { return ++closeAsked, yes; }, ask);
  }

  // Reads a single value. Where a program has two headers, the tests go through the rows or count
  // them instead.
  qint64 closed(qint64 prog) { return db().scalar("SELECT cerrado FROM alumnos WHERE carrera = ?", {prog}).toLongLong(); }

  // Both start at zero in each test, because googletest builds a new fixture object for each one;
  // over the cases of a loop they add up.
  int closeAsked = 0, syncAsked = 0;
};

// A case fails the check it is named after and passes those that come before it, so the message
// shows which check spoke. "No birth date" also carries copy kind 0, and the birth date is still
// the one reported.
TEST_F(ClosingTest, EachCheckRefusesWithItsMessageInItsOrder) {
  struct Case {
    const char* name;
    Input in;
    QString text, title;
    bool modificar = false;
    int year = 0;
  };
  const QString error = "Se ha producido un Error";
  // An Input is, in order: close, unsaved, birth, graduation, emission, copy kind. Copy kind 0 is
  // the test print. A missing date expects modificar to be set; unsaved input and the test print
  // do not.
  const QList<Case> cases = {
      {"unsaved input", {true, true, {}, {}, {}, 0}, "Primero debe Guardar Datos", error},
      {"graduation without emission", {true, false, kBirth, kGraduation, {}, 1},
       "Debe Carga Fecha de Egreso y de Emisión", error, true},
      {"emission without graduation", {true, false, kBirth, {}, kEmission, 1},
       "Debe Carga Fecha de Egreso y de Emisión", error, true},
      {"no birth date", {true, false, {}, kGraduation, kEmission, 0}, "La Fecha de Nacimiento es obligatoria", error,
       true},
      {"test print", {true, false, kBirth, kGraduation, kEmission, 0}, "Tipo de Copia Inválido",
       "se ha producido un Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TranscriptSession s(db());
    show(s);
    const auto out = change(s, c.in);
    EXPECT_EQ(out.result, Result::Refused);
    // Stops the test here if there is no message, as the next lines dereference it.
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->text, c.text);
    EXPECT_EQ(out.message->type, 48);
    EXPECT_EQ(out.message->title, c.title);
    EXPECT_FALSE(out.ticked);
    EXPECT_EQ(out.modificar, c.modificar);
    EXPECT_EQ(out.year, c.year);
    EXPECT_EQ(closeAsked, 0);
    EXPECT_EQ(closed(1), 0);
  }
}

// Everything wrong at once, mended one at a time in the checking order: each
// message is told in turn, and nothing is asked or stored until the last.
TEST_F(ClosingTest, ChecksAreToldOneAtATimeInTheirOrder) {
  // The printing record is made first but reported fifth: the four checks ahead of it have to be
  // mended before it is heard of.
  printing(1, "600", 1, 10);
  TranscriptSession s(db());
  show(s);
  // This line exists only in the working copy of year 4, so the grade type check has to look there
  // and not at the stored lines.
  Record otro(transcript_tables::yearRow());
  otro.set("codigo", 9);
  otro.set("descripcio", "MATERIA");
  otro.set("califica2", 2);  // the seeded "OTRO"
  s.working().setLines(4, {otro});
  Input in{true, true, {}, {}, {}, 0};
  // Pairs the message expected now with the step that clears its cause. The lambdas hold the input
  // and the session by reference, so a mend affects the next round. The annulment goes straight to
  // the table without a reload, which means that the printing has to be looked up afresh on each
  // attempt.
  const QList<std::pair<QString, std::function<void()>>> steps = {
      {"Primero debe Guardar Datos", [&] { in.unsaved = false; }},
      {"Debe Carga Fecha de Egreso y de Emisión", [&] {
         in.graduation = kGraduation;
         in.emission = kEmission;
       }},
      {"La Fecha de Nacimiento es obligatoria", [&] { in.birth = kBirth; }},
      {"No pueder ir \"OTRO\" como Calificación en 4to Año", [&] { s.working().setLines(4, {}); }},
      {"Formulario ya Impreso, Debe Anular la Impresión", [&] { db().exec("UPDATE impresiones SET anulado = 1"); }},
      {"Tipo de Copia Inválido", [&] { in.copyKind = 1; }},
  };
  for (const auto& [message, mend] : steps) {
    const auto out = change(s, in);
    ASSERT_TRUE(out.message);
    EXPECT_EQ(out.message->text, message);
    mend();
  }
  // Has to stand before the last change(), which does ask and does close.
  EXPECT_EQ(closeAsked, 0);
  EXPECT_EQ(closed(1), 0);
  EXPECT_EQ(change(s, in).result, Result::Closed);
}

// Grade type 3 is not plainly "OTRO" and is withdrawn besides, yet a line that uses it is still
// refused.
TEST_F(ClosingTest, AnOtroGradeTypeNamesTheFirstYearHoldingOne) {
  m.insert("tipocali", {{"cue", kCue}, {"anexo", kAnexo}, {"codigo", 3}, {"descrip", "OTRO TIPO"},
                        {"fechbaja", QDateTime(QDate(2020, 1, 1), QTime(8, 0))}});
  TranscriptSession s(db());
  show(s);
  // Year 5 is filled before year 3, so the answer 3 comes from the order of the years and not from
  // the order of filling.
  for (int year : {5, 3}) {
    Record row(transcript_tables::yearRow());
    row.set("codigo", 10 + year);
    row.set("descripcio", "MATERIA");
    row.set("califica2", year == 3 ? 3 : 2);  // 2 is the seeded "OTRO"
    s.working().setLines(year, {row});
  }
  // The lines were put in behind the editor's back, but complete() says unsaved = false, and it is
  // that flag the first check goes by.
  const auto out = change(s, complete(true));
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.message->text, "No pueder ir \"OTRO\" como Calificación en 3er Año");
  EXPECT_EQ(out.year, 3);
  EXPECT_FALSE(out.ticked);
  EXPECT_EQ(TranscriptClosing::otroMessage(7), "No pueder ir \"OTRO\" como Calificación en 7mo Año");
  EXPECT_EQ(TranscriptClosing::otroMessage(2), "No pueder ir \"OTRO\" como Calificación en 2do Año");
}

// The seventh year is looked through like the first, for an OTRO grade type
// and for the average.
TEST_F(ClosingTest, TheSeventhYearIsCheckedAndAveraged) {
  TranscriptSession s(db());
  show(s);
  Record row(transcript_tables::yearRow());
  row.set("codigo", 17);
  row.set("descripcio", "MATERIA");
  row.set("califica", 10);
  s.working().setLines(7, {row});
  EXPECT_DOUBLE_EQ(s.recomputeAverage(), 9.0);  // 8 in year 1, 10 in year 7
  // The grade gives way to a grade type, so the same subject that counted in the average now
  // blocks the closing.
  row.set("califica", 0);
  row.set("califica2", 2);  // the seeded "OTRO"
  s.working().setLines(7, {row});
  const auto out = change(s, complete(true));
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.year, 7);
  EXPECT_EQ(closed(1), 0);
}

// The lookup has to match the whole key and skip annulled records. Document 6001 would be caught
// by a comparison that only looked at how the number begins.
TEST_F(ClosingTest, PrintedCountsOnlyTheTranscriptsOwnPrintingInForce) {
  struct Case {
    const char* name;
    QVariantMap printing;  // over a printing record of student 600, program 1, nothing printed
    bool printed;
  };
  const QList<Case> cases = {
      {"printed record", {{"impreso", 1}}, true},
      {"only page 2 printed", {{"imprepag2", 1}}, true},
      {"annulled", {{"impreso", 1}, {"anulado", 1}}, false},
      {"another program", {{"impreso", 1}, {"carrera", 2}}, false},
      {"a number that begins with this one", {{"impreso", 1}, {"documento", "6001"}}, false},
      {"nothing printed", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM impresiones");
    QVariantMap row{{"cue", kCue},    {"anexo", kAnexo},     {"tipodoc", 1},
                    {"documento", "600"}, {"carrera", 1},   {"impreso", 0}, {"papelserie", 2016}, {"papelnumer", 10}};
    // insert() replaces a value already under the key, so a case states just what differs from the
    // plain record.
    for (auto it = c.printing.begin(); it != c.printing.end(); ++it) row.insert(it.key(), it.value());
    m.insert("impresiones", row);
    TranscriptSession s(db());
    show(s);
    EXPECT_EQ(closing(s).printed(), c.printed);
    const auto out = change(s, complete(true));
    EXPECT_EQ(out.result, c.printed ? Result::Refused : Result::Closed);
    // A case that was allowed to close leaves the header closed; without this the next one would
    // start from a closed transcript.
    db().exec("UPDATE alumnos SET cerrado = 0, fechacerr = NULL");
  }
  // With no printing record left, the mark on the header alone has to count as printed.
  db().exec("DELETE FROM impresiones");
  db().exec("UPDATE alumnos SET impreso = 1 WHERE carrera = 1");
  TranscriptSession s(db());
  show(s);
  EXPECT_TRUE(closing(s).printed());
}

// A printed transcript stored open stays open: it is never handed to
// printing as a closed one.
TEST_F(ClosingTest, APrintedOpenTranscriptIsRefusedAndItsBoxStaysUnticked) {
  printing(1, "600", 1, 10);
  TranscriptSession s(db());
  show(s);
  const auto out = change(s, complete(true));
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.message->text, "Formulario ya Impreso, Debe Anular la Impresión");
  EXPECT_FALSE(out.ticked);
  EXPECT_EQ(s.working().header()->integer("cerrado"), 0);
  EXPECT_EQ(closed(1), 0);
}

// The second header gives program 1 two rows, and closing has to write both. Program 2 must stay
// open.
TEST_F(ClosingTest, ClosingStoresDatesCopyAndStampOnEveryHeaderOfItsProgram) {
  header(1, "600", 1, {{"nrotitulo", 7}});
  TranscriptSession s(db());
  show(s);
  const auto out = change(s, {true, false, kBirth, kGraduation, kEmission, 2});
  EXPECT_EQ(closeAsked, 1);
  EXPECT_EQ(out.result, Result::Closed);
  ASSERT_TRUE(out.message);
  EXPECT_EQ(*out.message, (Message{"Datos Grabados Correctamente", 64, "Confirmación de grabación"}));
  EXPECT_TRUE(out.ticked);
  EXPECT_EQ(out.year, 1);
  EXPECT_FALSE(out.modificar);
  for (const Record& r : db().records(schema::table("alumnos"), "alumnos", "WHERE carrera = 1")) {
    EXPECT_EQ(r.integer("cerrado"), 1);
    EXPECT_TRUE(r.stamp("fechacerr").isValid());
    EXPECT_EQ(r.date("fechagre"), kGraduation);
    EXPECT_EQ(r.date("fechaotor"), kEmission);
    EXPECT_EQ(r.integer("copia"), 2);
  }
  // Also keeps the loop above honest: with no rows it would have checked nothing.
  EXPECT_EQ(count("alumnos", "carrera = 1"), 2);
  EXPECT_EQ(closed(2), 0);
  // The working header carries the new state without a reload, so the screen can show the closing
  // date at once.
  const Record copy = *s.working().header();
  EXPECT_EQ(copy.integer("cerrado"), 1);
  EXPECT_TRUE(copy.stamp("fechacerr").isValid());
  EXPECT_EQ(copy.integer("copia"), 2);
}

TEST_F(ClosingTest, NoToTheQuestionStoresNothing) {
  TranscriptSession s(db());
  show(s);
  const auto out = change(s, complete(true), false);
  EXPECT_EQ(out.result, Result::Declined);
  EXPECT_FALSE(out.message);
  EXPECT_FALSE(out.ticked);
  EXPECT_EQ(closed(1), 0);
  // The seeded headers hold neither date, so a single row found here would have been written by
  // the declined closing.
  EXPECT_EQ(count("alumnos", "fechacerr IS NOT NULL OR fechagre IS NOT NULL"), 0);
  EXPECT_FALSE(s.working().header()->stamp("fechacerr").isValid());
}

// Grade lines without a header: there is no row to close, so no
// confirmation is shown.
TEST_F(ClosingTest, ATranscriptWithoutAStoredHeaderTellsNothingSaved) {
  line(1, "700", 1, 1, 1, 8);
  TranscriptSession s(db());
  // show() is bound to student 600, hence the separate opening and loading here.
  s.open();
  s.load(key(1, "700", 1));
  const auto out = change(s, complete(true));
  EXPECT_EQ(out.result, Result::NothingStored);
  EXPECT_FALSE(out.message);
  EXPECT_FALSE(out.ticked);
  EXPECT_EQ(count("alumnos", "cerrado = 1"), 0);
}

// Adds the lines for subjects 2 and 3, so that program 1 has a line for each subject of its plan.
// The synchronisation then has nothing to ask about unless a test changes the plan.
class ReopeningTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    line(1, "600", 1, 1, 2, 7);
    line(1, "600", 1, 2, 3, 9);
    // Has no WHERE on purpose of the setup: both programs are closed, and reopening program 1 must
    // leave program 2 so.
    db().exec("UPDATE alumnos SET cerrado = 1, fechacerr = '2019-02-01 10:00:00', fechagre = '2018-12-15', "
              "fechaotor = '2019-02-01', copia = 1");
  }

  QString storedNames() {
    // The inner SELECT sorts by year and subject so that the names are joined in plan order.
    return db().scalar("SELECT group_concat(descripcio, ',') FROM (SELECT descripcio FROM analitico WHERE "
                       "carrera = 1 ORDER BY ano, asigna)")
        .toString();
  }
};

TEST_F(ReopeningTest, ReopeningOpensTheStoredHeadersAndNamesLinesAsThePlanDoes) {
  header(1, "600", 1, {{"nrotitulo", 7}, {"cerrado", 1}});
  db().exec("UPDATE asignaturas SET descripcio = 'ALGEBRA' WHERE carrera = 1 AND codigo = 1");
  // A withdrawn subject still gives its name to a line that already exists.
  db().exec("UPDATE asignaturas SET descripcio = 'FISICA I', fechbaja = '2020-01-01 00:00:00' "
            "WHERE carrera = 1 AND codigo = 3");
  // A withdrawn subject without a grade line: nothing is made for it.
  subject(1, 2, 4, "HISTORIA", true);
  TranscriptSession s(db());
  show(s);
  const auto out = change(s, complete(false));
  EXPECT_EQ(out.result, Result::Reopened);
  EXPECT_FALSE(out.message);
  EXPECT_FALSE(out.ticked);
  EXPECT_TRUE(out.modificar);
  EXPECT_EQ(closeAsked, 0);
  EXPECT_EQ(syncAsked, 0);
  EXPECT_EQ(count("alumnos", "carrera = 1 AND cerrado = 0 AND fechacerr IS NULL"), 2);
  EXPECT_EQ(closed(2), 1);
  // The new names are in the stored lines straight away, without a save, and the grades checked
  // below are as before.
  EXPECT_EQ(storedNames(), "ALGEBRA,LENGUA,FISICA I");
  EXPECT_EQ(count("analitico", "carrera = 1"), 3);
  EXPECT_EQ(workingLines(s), QStringList({"1:1:ALGEBRA", "1:2:LENGUA", "2:3:FISICA I"}));
  EXPECT_EQ(storedLines(1, "600", 1), QStringList({"1:1=8.00", "1:2=7.00", "2:3=9.00"}));
  EXPECT_EQ(s.working().header()->integer("cerrado"), 0);
  EXPECT_FALSE(s.working().header()->stamp("fechacerr").isValid());
}

TEST_F(ReopeningTest, ASeventhYearLineIsNamedAsThePlanDoes) {
  subject(1, 7, 5, "TALLER");
  line(1, "600", 1, 7, 5, 6, "TALLER");
  db().exec("UPDATE asignaturas SET descripcio = 'TALLER II' WHERE carrera = 1 AND codigo = 5");
  TranscriptSession s(db());
  show(s);
  EXPECT_EQ(change(s, complete(false)).result, Result::Reopened);
  EXPECT_EQ(db().scalar("SELECT descripcio FROM analitico WHERE carrera = 1 AND ano = 7").toString(), "TALLER II");
  EXPECT_EQ(workingLines(s).last(), "7:5:TALLER II");
}

TEST_F(ReopeningTest, ReopeningRunsThePlanSynchronisationAndNamesWhatItKept) {
  // Subject 4 has no grade line, which is the difference that makes the plan question come up.
  subject(1, 2, 4, "QUIMICA");
  db().exec("UPDATE asignaturas SET descripcio = 'ALGEBRA' WHERE carrera = 1 AND codigo = 1");
  TranscriptSession s(db());
  show(s);
  change(s, complete(false));
  EXPECT_EQ(syncAsked, 1);
  EXPECT_EQ(workingLines(s), QStringList({"1:1:ALGEBRA", "1:2:LENGUA", "2:3:FISICA", "2:4:QUIMICA"}));
  // The second plan question was answered no, so FISICA keeps its 9.
  EXPECT_DOUBLE_EQ(s.working().lines(2)[0].number("califica"), 9.0);
  // The synchronisation's rows reach the stored lines only through a save.
  EXPECT_EQ(storedLines(1, "600", 1), QStringList({"1:1=8.00", "1:2=7.00", "2:3=9.00"}));
  EXPECT_EQ(storedNames(), "ALGEBRA,LENGUA,FISICA");
}

// A refused reopening leaves the transcript closed on screen as it is stored:
// it never becomes editable.
TEST_F(ReopeningTest, ARefusedReopeningKeepsTheBoxTicked) {
  struct Case {
    const char* name;
    Input in;
    const char* printing;  // a page of the program's printing record, or none
  };
  const QList<Case> cases = {
      {"no birth date", {false, false, {}, kGraduation, kEmission, 1}, nullptr},
      {"test print", {false, false, kBirth, kGraduation, kEmission, 0}, nullptr},
      {"one page printed", complete(false), "imprepag1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM impresiones");
    // The case's string is used as the column name, so a single printed page is enough for the
    // refusal.
    if (c.printing)
      m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "600"}, {"carrera", 1},
                               {c.printing, 1}, {"papelserie", 2016}, {"papelnumer", 11}});
    TranscriptSession s(db());
    show(s);
    const auto out = change(s, c.in);
    EXPECT_EQ(out.result, Result::Refused);
    EXPECT_TRUE(out.ticked);
    // Closing without a birth date sets modificar; here the transcript stays closed, so it must
    // not.
    EXPECT_FALSE(out.modificar);
    EXPECT_EQ(s.working().header()->integer("cerrado"), 1);
    EXPECT_EQ(closed(1), 1);
  }
}

TEST_F(ReopeningTest, AFailingWriteLeavesTheTranscriptClosed) {
  // Gives the reopening a line to rename, and with it the UPDATE that the trigger below refuses.
  db().exec("UPDATE asignaturas SET descripcio = 'ALGEBRA' WHERE carrera = 1 AND codigo = 1");
  db().exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.analitico BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  TranscriptSession s(db());
  show(s);
  EXPECT_ANY_THROW(change(s, complete(false)));
  // ABORT undoes just the failing statement in SQLite, so it is up to the reopening that the
  // header does not stay open beside lines it could not rename.
  EXPECT_EQ(count("alumnos", "carrera = 1 AND cerrado = 1 AND fechacerr IS NOT NULL"), 1);
  EXPECT_EQ(s.working().header()->integer("cerrado"), 1);
}

}  // namespace
