/*
 * Checks what saving a transcript writes to the header, grade line and printing tables, and when
 * it refuses, asks or writes nothing. A test stores rows, brings a session into adding or
 * modifying, changes cells or the key, and saves with typed header fields and a callback that
 * answers the question about a changed key. The state of the session before the save matters: the
 * loaded key decides whether the key has changed, and the mode whether a transcript is new.
 * Results are read back from the database as well as from the session.
 */
#include "transcripts/TranscriptFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

using Result = TranscriptSave::Result;

// The fixture's callbacks count the questions in asked and reply with answer, so a test can tell a
// save that asked nothing from one that was confirmed.
class SaveTest : public TranscriptFixture {
 protected:
  // The second program has one subject, with the same year and code as the first subject of
  // program 1, so lines of the two programs differ by the program alone.
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
    program(2, "TECNICO");
    subject(2, 1, 1, "DIBUJO");
  }

  // Adds a student through the chooser with the given grades on year 1.
  TranscriptSave::Outcome add(TranscriptSession& s, qint64 prog, const QString& doc, double grade = 7) {
    s.open();
    s.agregar();
    s.chooseProgram(prog, 1, doc);
    // The grade goes into the first row of year 1, which exists only once the chooser has filled
    // the year tables.
    s.leaveCell(1, 0, "califica", grade, false, {}, {});
    return s.save(typed(1, doc), [this] {
      ++asked;
      return answer;
    });
  }

  // Loads a stored transcript and begins modifying it.
  void modify(TranscriptSession& s, const TranscriptKey& k) {
    s.open();
    s.load(k);
    bool off = false;
    // A fatal assertion needs a function returning void, and it leaves only this helper: the
    // calling test goes on.
    ASSERT_FALSE(s.modifyRefusal(off));
    s.modificar(k);
  }

  TranscriptSave::Outcome saveAs(TranscriptSession& s, qint64 type, const QString& doc) {
    return s.save(typed(type, doc), [this] {
      ++asked;
      return answer;
    });
  }

  int asked = 0;
  bool answer = true;
};

TEST_F(SaveTest, AddingStoresTheHeaderAndEverySubjectLine) {
  TranscriptSession s(db());
  // The blanks around the number are dropped before the key is formed, so the rows are found under
  // "3045".
  const auto out = add(s, 1, " 3045 ");
  ASSERT_EQ(out.result, Result::Saved);
  EXPECT_EQ(out.key, key(1, "3045", 1));
  // Saving does not end the adding; the session stays in that mode, now with a loaded key.
  EXPECT_EQ(s.mode(), EditorMode::Adding);
  EXPECT_EQ(s.loadedKey(), key(1, "3045", 1));
  EXPECT_EQ(storedLines(1, "3045", 1), QStringList({"1:1=7.00", "1:2=0.00", "2:3=0.00"}));
  const auto stored = db().first(schema::table("alumnos"), "alumnos");
  EXPECT_EQ(stored->text("apellido"), "GOMEZ");
  EXPECT_EQ(stored->integer("cerrado"), 0);
  EXPECT_TRUE(stored->stamp("fechalta").isValid());
  EXPECT_EQ(s.working().header()->text("descarr"), "BACHILLER");
  EXPECT_EQ(asked, 0);
}

TEST_F(SaveTest, TheEstablishmentComesFromThePrincipalEstablishment) {
  TranscriptSession s(db());
  s.open();
  s.agregar();
  s.chooseProgram(1, 1, "10");
  Record t = typed(1, "10");
  // A cue in the typed record must not reach the table; the stored header carries that of the
  // principal establishment.
  t.set("cue", "9999999");
  ASSERT_EQ(s.save(t, [] { return true; }).result, Result::Saved);
  // The second save meets the rows of the first one and must update them, so the count stays at 1.
  ASSERT_EQ(s.save(t, [] { return true; }).result, Result::Saved);
  EXPECT_EQ(count("alumnos"), 1);
  EXPECT_EQ(count("alumnos", "cue = ?", {kCue}), 1);
}

// The number typed already has a transcript, so the chooser brings its lines in place of the
// plan's. The save then turns from adding to modifying without a question. LENGUA, which had no
// stored line, gets none.
TEST_F(SaveTest, AddingOntoAStoredTranscriptModifiesIt) {
  header(1, "20", 1, {{"apellido", "VIEJO"}});
  line(1, "20", 1, 1, 1, 4);
  line(1, "20", 1, 2, 3, 5);
  line(1, "20", 1, 3, 8, 6);  // a line the plan no longer has
  TranscriptSession s(db());
  const auto out = add(s, 1, "20", 9);
  ASSERT_EQ(out.result, Result::Saved);
  EXPECT_EQ(s.mode(), EditorMode::Modifying);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(count("alumnos"), 1);
  EXPECT_EQ(db().scalar("SELECT apellido FROM alumnos").toString(), "GOMEZ");
  // The chooser loaded the stored lines (1 and 3): replaced; the rest kept.
  EXPECT_EQ(storedLines(1, "20", 1), QStringList({"1:1=9.00", "2:3=5.00", "3:8=6.00"}));

  // A header without lines is replaced and every line inserted; still new.
  header(1, "21", 1, {{"apellido", "SOLO"}});
  TranscriptSession t(db());
  ASSERT_EQ(add(t, 1, "21").result, Result::Saved);
  EXPECT_EQ(t.mode(), EditorMode::Adding);
  EXPECT_EQ(count("alumnos", "documento = '21'"), 1);
  EXPECT_EQ(storedLines(1, "21", 1), QStringList({"1:1=7.00", "1:2=0.00", "2:3=0.00"}));
}

// Every field typed into the header reaches its own stored column, when the
// transcript is added and again when it is modified; each value is unlike
// every other, so a field left out or written into another's column shows.
TEST_F(SaveTest, EveryTypedHeaderFieldIsStoredInItsOwnColumn) {
  const QList<QVariantMap> typings = {
      {{"apellido", "APELLIDO-A"}, {"nombres", "NOMBRES-B"}, {"lugarnac", "LUGAR-C"}, {"observacio", "OBSERV-D"},
       {"fechanac", QDate(1990, 4, 12)}, {"promedio", 8.25}, {"fechagre", QDate(2015, 12, 18)},
       {"libromatr", "LIBRO-E"}, {"foliolibr", "FOLIO-F"}, {"fechaotor", QDate(2016, 3, 9)}, {"acta", "ACTA-G"},
       {"copia", 3}},
      {{"apellido", "APELLIDO-H"}, {"nombres", "NOMBRES-I"}, {"lugarnac", "LUGAR-J"}, {"observacio", "OBSERV-K"},
       {"fechanac", QDate(1991, 5, 13)}, {"promedio", 9.5}, {"fechagre", QDate(2016, 11, 17)},
       {"libromatr", "LIBRO-L"}, {"foliolibr", "FOLIO-M"}, {"fechaotor", QDate(2017, 2, 8)}, {"acta", "ACTA-N"},
       {"copia", 4}}};
  // One session serves both passes: the first stores the student as new, the second changes the
  // same row, which the final count of 1 confirms.
  TranscriptSession s(db());
  s.open();
  s.agregar();
  s.chooseProgram(1, 2, "3045");
  for (const QVariantMap& typing : typings) {
    ASSERT_EQ(s.save(typed(2, "3045", typing), [] { return true; }).result, Result::Saved);
    const auto stored = db().first(schema::table("alumnos"), "alumnos");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integer("tipodoc"), 2);
    EXPECT_EQ(stored->text("documento"), "3045");
    // Compared as text, so that a value read back in another type still matches, such as a date
    // stored as a string.
    for (auto it = typing.begin(); it != typing.end(); ++it)
      EXPECT_EQ(stored->value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    s.modificar(key(2, "3045", 1));
  }
  EXPECT_EQ(count("alumnos"), 1);
}

// Two header rows of one key (they differ in their title number): the one
// stored first is the one checked, written and shown, whatever the numbers.
TEST_F(SaveTest, AKeyHeldTwiceIsReadAndWrittenByItsFirstStoredRow) {
  // The first row is open and has the higher title number, the second is closed and has the lower
  // one. Checking the second would refuse the save as "Analítico Cerrado"; sorting by number would
  // show 1 instead of 9.
  header(1, "40", 1, {{"apellido", "PRIMERO"}, {"nrotitulo", 9}});
  header(1, "40", 1, {{"apellido", "SEGUNDO"}, {"nrotitulo", 1}, {"cerrado", 1}});
  line(1, "40", 1, 1, 1, 4);
  TranscriptSession s(db());
  ASSERT_EQ(add(s, 1, "40", 9).result, Result::Saved);
  EXPECT_EQ(db().scalar("SELECT group_concat(apellido, '/') FROM (SELECT apellido FROM alumnos ORDER BY rowid)").toString(),
            "GOMEZ/SEGUNDO");
  EXPECT_EQ(s.working().header()->text("apellido"), "GOMEZ");
  EXPECT_EQ(s.working().header()->integer("nrotitulo"), 9);
  s.load(key(1, "40", 1));
  EXPECT_EQ(s.working().header()->integer("nrotitulo"), 9);
}

// Adding is no way around the state of a stored transcript. When it is both printed and closed,
// the message names the printing, so that state is tested first. The grade 4 and the surname PEREZ
// must survive the attempt.
TEST_F(SaveTest, AddingOntoAnIssuedCertificateIsRefused) {
  struct {
    QVariantMap state;
    const char* text;
  } cases[] = {{{{"cerrado", 1}}, "Analítico Cerrado"},
               {{{"impreso", 1}, {"cerrado", 1}}, "Analítico Impreso"},
               {{{"exportado", 1}}, TranscriptSave::kExported},
               {{{"fechbaja", QDateTime(QDate(2021, 1, 1), QTime(9, 0))}}, "Alumno dado de Baja"}};
  for (const auto& c : cases) {
    // The cases share one key, so the rows of the previous case have to go first.
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    header(1, "30", 1, c.state);
    line(1, "30", 1, 1, 1, 4);
    TranscriptSession s(db());
    const auto out = add(s, 1, "30", 9);
    EXPECT_EQ(out.result, Result::Refused) << c.text;
    EXPECT_EQ(out.message->text, QString::fromUtf8(c.text));
    EXPECT_EQ(storedLines(1, "30", 1), QStringList({"1:1=4.00"})) << c.text;
    EXPECT_EQ(db().scalar("SELECT apellido FROM alumnos").toString(), "PEREZ");
  }
}

// A new number moves header, lines and printings together after one question, and the grade
// changed in the same session is saved with them. The second student, 1234, guards against
// matching the number by its beginning.
TEST_F(SaveTest, ChangingOnlyTheNumberMovesEveryRowOfTheTranscript) {
  for (const QString doc : {"123", "1234"}) {
    header(1, doc, 1);
    line(1, doc, 1, 1, 1, 8);
    line(1, doc, 1, 1, 2, 6);
    printing(1, doc, 1, doc.toLongLong());
  }
  TranscriptSession s(db());
  modify(s, key(1, "123", 1));
  s.leaveCell(1, 0, "califica", 9, false, {}, {});
  // A year without lines shows a placeholder row that stores nothing.
  EXPECT_EQ(s.working().lines(3).size(), 1);
  ASSERT_EQ(saveAs(s, 1, "555").result, Result::Saved);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(storedLines(1, "555", 1), QStringList({"1:1=9.00", "1:2=6.00"}));
  EXPECT_EQ(storedLines(1, "123", 1), QStringList());
  EXPECT_EQ(count("impresiones", "documento = '555'"), 1);
  EXPECT_EQ(count("alumnos", "documento = '555'"), 1);
  // A longer number that begins with the old one is another student.
  EXPECT_EQ(storedLines(1, "1234", 1), QStringList({"1:1=8.00", "1:2=6.00"}));
  EXPECT_EQ(count("impresiones", "documento = '1234'"), 1);
  EXPECT_EQ(s.loadedKey(), key(1, "555", 1));
}

// With another program the old lines are deleted, not moved. Both programs have a subject 1 in
// year 1, yet its grade 8 is not carried over: the new line starts at 0.00. Header and printing
// row do move to the new program.
TEST_F(SaveTest, ChangingTheProgramReplacesTheOldProgramsLines) {
  header(1, "40", 1);
  line(1, "40", 1, 1, 1, 8);
  line(1, "40", 1, 2, 3, 6);
  printing(1, "40", 1, 7);
  TranscriptSession s(db());
  modify(s, key(1, "40", 1));
  s.chooseProgram(2, 1, "40");
  ASSERT_EQ(saveAs(s, 1, "40").result, Result::Saved);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(storedLines(1, "40", 1), QStringList());
  EXPECT_EQ(storedLines(1, "40", 2), QStringList({"1:1=0.00"}));
  EXPECT_EQ(count("alumnos", "carrera = 2"), 1);
  EXPECT_EQ(count("impresiones", "carrera = 2"), 1);
}

TEST_F(SaveTest, KeyChangeOntoATakenKeyOrAnsweredNoWritesNothing) {
  header(1, "50", 1);
  line(1, "50", 1, 1, 1, 8);
  // Without any line, this header still makes the key 51 taken.
  header(1, "51", 1);  // a header alone holds its key too
  TranscriptSession s(db());
  modify(s, key(1, "50", 1));
  const auto taken = saveAs(s, 1, "51");
  EXPECT_EQ(taken.result, Result::Refused);
  EXPECT_EQ(taken.message->text, TranscriptSave::kKeyTaken);
  // The taken key is found before the question is put, so the user is not asked to confirm a
  // change that cannot be made.
  EXPECT_EQ(asked, 0);

  answer = false;
  // The session can still be used after the refusal: the next save asks about 52 and, answered No,
  // leaves number 50 as it was.
  EXPECT_EQ(saveAs(s, 1, "52").result, Result::Declined);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(storedLines(1, "50", 1), QStringList({"1:1=8.00"}));
  EXPECT_EQ(count("alumnos", "documento = '52'"), 0);
}

TEST_F(SaveTest, KeyChangeIsSeenAgainstTheLoadedTranscriptAfterACancel) {
  header(1, "60", 1);
  line(1, "60", 1, 1, 1, 8);
  TranscriptSession s(db());
  modify(s, key(1, "60", 1));
  // The number was changed, the modification cancelled (the working tables
  // keep what was typed), and begun again from the fields as they read.
  s.modificar(key(1, "61", 1));
  // Although the modification began with 61, the change is measured against the loaded 60. It is
  // asked about once and moves the rows; otherwise a second header would appear beside the first.
  ASSERT_EQ(saveAs(s, 1, "61").result, Result::Saved);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(count("alumnos"), 1);
  EXPECT_EQ(storedLines(1, "61", 1), QStringList({"1:1=8.00"}));
}

// A save is all or nothing. The key changes in both number and program here, so header, lines and
// printing are all due to change when the write breaks off.
TEST_F(SaveTest, AFailedSaveLeavesEveryStoredRowAsItWas) {
  header(1, "70", 1);
  line(1, "70", 1, 1, 1, 8);
  printing(1, "70", 1, 9);
  TranscriptSession s(db());
  modify(s, key(1, "70", 1));
  s.chooseProgram(2, 1, "70");
  // The trigger lets the save start and fails it at the first grade line inserted. Being
  // temporary, it ends with the connection.
  db().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.analitico BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  EXPECT_ANY_THROW(saveAs(s, 1, "71"));
  EXPECT_EQ(storedLines(1, "70", 1), QStringList({"1:1=8.00"}));
  EXPECT_EQ(count("alumnos", "documento = '70' AND carrera = 1"), 1);
  EXPECT_EQ(count("impresiones", "documento = '70' AND carrera = 1"), 1);
  // The loaded key must stay the old one too, or a later save would no longer see the key as
  // changed.
  EXPECT_EQ(s.loadedKey(), key(1, "70", 1));
}

TEST_F(SaveTest, BajaActsOnTheLoadedTranscriptOnly) {
  // The other two share the number or the program with the loaded transcript, so an update that
  // leaves out part of the key would mark more than one row.
  for (const auto& [doc, prog] : {std::pair{QString("80"), 1}, {QString("80"), 2}, {QString("800"), 1}}) {
    header(1, doc, prog);
    line(1, doc, prog, 1, 1, 8);
  }
  TranscriptSession s(db());
  s.open();
  s.load(key(1, "80", 1));
  ASSERT_FALSE(s.withdrawalRefusal());
  EXPECT_FALSE(s.withdrawn());
  // The toggle returns the stamp it has set, and an invalid one when it lifts the withdrawal.
  EXPECT_TRUE(s.toggleWithdrawal().isValid());
  EXPECT_TRUE(s.withdrawn());
  EXPECT_EQ(count("alumnos", "fechbaja IS NOT NULL"), 1);
  EXPECT_EQ(count("alumnos", "fechbaja IS NOT NULL AND documento = '80' AND carrera = 1"), 1);
  // Starts as true to show that the call clears it: a withdrawal can be lifted again, so it
  // refuses the modification without turning the button off.
  bool off = true;
  EXPECT_EQ(s.modifyRefusal(off)->text, "Alumno dado de Baja");
  EXPECT_FALSE(off);
  EXPECT_FALSE(s.toggleWithdrawal().isValid());
  EXPECT_EQ(count("alumnos", "fechbaja IS NOT NULL"), 0);

  // After "Agregar" nothing is shown: no baja, no modification.
  s.agregar();
  EXPECT_EQ(s.withdrawalRefusal()->text, "Debe seleccionar Alumno");
  EXPECT_EQ(s.modifyRefusal(off)->text, "Debe seleccionar Alumno");
}

TEST_F(SaveTest, ModifyingAPrintedOrClosedTranscriptIsRefusedAndTurnsTheButtonOff) {
  // Both flags are set at first; the message names the printing, and the closing is reported only
  // once impreso is 0.
  header(1, "90", 1, {{"impreso", 1}, {"cerrado", 1}});
  line(1, "90", 1, 1, 1, 8);
  TranscriptSession s(db());
  s.open();
  bool off = false;
  EXPECT_EQ(s.modifyRefusal(off)->text, "Analítico Impreso");
  EXPECT_TRUE(off);
  db().exec("UPDATE alumnos SET impreso = 0");
  // The session has to be opened again to see the flag changed directly in the table.
  s.open();
  EXPECT_EQ(s.modifyRefusal(off)->text, "Analítico Cerrado");
  EXPECT_TRUE(off);
}

TEST_F(SaveTest, TabbingThroughARowKeepsItsGradeAndType) {
  header(1, "95", 1);
  line(1, "95", 1, 1, 1, 8);
  // Written straight to the table, because choosing type 1 in the grid would clear the grade, and
  // the test needs a row that has both.
  db().exec("UPDATE analitico SET califica2 = 1");
  TranscriptSession s(db());
  modify(s, key(1, "95", 1));
  // The values typed equal those in the row, so neither rule may act: the grade would otherwise
  // clear the type, and the type the grade.
  s.leaveCell(1, 0, "califica", 8, false, {}, {});
  s.leaveCell(1, 0, "califica2", 1, false, {}, {});
  EXPECT_DOUBLE_EQ(s.working().lines(1)[0].number("califica"), 8);
  EXPECT_EQ(s.working().lines(1)[0].integer("califica2"), 1);
  // 6.5 is a real change from 8, so the type goes to 0 and the average is recalculated at once
  // from the only graded line.
  s.leaveCell(1, 0, "califica", 6.5, false, {}, {});
  EXPECT_EQ(s.working().lines(1)[0].integer("califica2"), 0);
  EXPECT_DOUBLE_EQ(s.working().header()->number("promedio"), 6.5);
}

}  // namespace
