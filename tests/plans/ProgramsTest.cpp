/*
 * Runs Programs against the fixture's database: a plan is built or loaded, changed in memory,
 * handed to add or modify, and the stored rows are then compared. The database is what links the
 * steps, so several tests change it directly between a load and a save. Pages are indexed from
 * zero, so years[0] holds year 1 and years[6] year 7. storedSubjects gives each row as
 * year:code:description, with ":B" after a withdrawn one, and counter gives the last subject code
 * handed out for a program.
 */
#include "plans/Programs.h"
#include "plans/PlanCopy.h"

#include "PlanFixture.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "support/Refusals.h"

using namespace cal;
using namespace cal::test;

namespace {

using ProgramsTest = PlanTest;

// Each row spoils one field of an otherwise complete plan. Text of blanks alone counts as missing,
// as the "   " and " " rows show, while descrip, normaratif and nroinscrip may stay empty.
TEST_F(ProgramsTest, ChecksReturnTheFirstFailingMessage) {
  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  const QList<Case> cases = {
      {"descripci1", "   ", "Falta Descripción de Título"},
      {"descripci2", "", "Falta Equivalencia Ley Nº 26.606"},
      {"normaprob", " ", "Falta Norma de Aprobación"},
      {"valideznac", "", "Falta Otorgamiento de Validez Nacional"},
      {"descrip", "", ""},
      {"normaratif", "", ""},
      {"nroinscrip", "", ""},
  };
  for (const Case& c : cases) {
    StudyPlan p = plan({});
    p.program.set(c.field, c.value);
    EXPECT_EQ(Programs::check(p), test::errorBox(c.message)) << c.field;
  }
  // With two fields missing, check returns a single message, that of descripci1, which it tests
  // before valideznac.
  StudyPlan both = plan({});
  both.program.set("descripci1", "");
  both.program.set("valideznac", "");
  EXPECT_EQ(Programs::check(both), Message::error("Falta Descripción de Título"));
}

TEST_F(ProgramsTest, AtMost125SubjectsWithTextCountingWithdrawnOnes) {
  StudyPlan p = plan({});
  // The remainder spreads the lines over the seven pages: indexes 0 to 5 get 18 each and index 6
  // gets 17. Odd lines are ticked as withdrawn, 62 of them, so a count of active subjects alone
  // would stop at 63 and never reach the limit.
  for (int i = 0; i < 125; ++i) {
    Record l = line(QString("MATERIA %1").arg(i));
    l.set("baja", i % 2);
    p.years[i % 7].append(l);
  }
  p.years[6].append(line("   "));  // a blank line is not a subject
  EXPECT_EQ(Programs::check(p), std::nullopt);
  // The limit is for the whole program, not per year: this page holds only 19 lines when the check
  // fails.
  p.years[3].append(line("LA 126"));
  EXPECT_EQ(Programs::check(p), Message::error("La carrera no pude tener más de 125 materias"));
}

TEST_F(ProgramsTest, ProgramCodesFollowTheEstablishmentsHighest) {
  Programs ops(m.db());
  // With no program stored for the establishment, numbering starts at 1.
  EXPECT_EQ(ops.nextCode(kCue, kAnexo), 1);
  program(1);
  program(2);
  // A withdrawn program still holds its code, so the next one is 6 and not 3. The 40 below belongs
  // to another cue and must not raise it to 41.
  program(5, {{"fechbaja", QDateTime::currentDateTime()}});
  m.insert("carreras", {{"cue", "7654321"}, {"anexo", kAnexo}, {"codigo", 40}});
  StudyPlan p = plan({});
  ASSERT_EQ(ops.add(kCue, kAnexo, p), Programs::Saved::Done);
  // add writes the code and the creation date back into the plan it was given, so the caller can
  // go on with the same object.
  EXPECT_EQ(p.program.integer("codigo"), 6);
  EXPECT_TRUE(p.program.stamp("fechalta").isValid());
  EXPECT_EQ(m.db().count("carreras", "cue = ? AND codigo = 6 AND fechbaja IS NULL", {kCue}), 1);
}

TEST_F(ProgramsTest, SubjectCodesComeFromTheCounterAcrossSaves) {
  Programs ops(m.db());
  StudyPlan p = plan({{1, "LENGUA"}, {1, "MATEMATICA"}, {2, "FISICA"}, {3, "QUIMICA"}});
  p.years[0][1].set("baja", 1);  // a box ticked before the first save is not a withdrawal
  ASSERT_EQ(ops.add(kCue, kAnexo, p), Programs::Saved::Done);
  const qint64 code = p.program.integer("codigo");
  // Codes run on through the years instead of restarting in each: year 2 begins at 3 because year
  // 1 used 1 and 2.
  EXPECT_EQ(storedSubjects(code), (QStringList{"1:1:LENGUA", "1:2:MATEMATICA", "2:3:FISICA", "3:4:QUIMICA"}));
  EXPECT_EQ(counter(code), 4);

  // Saved again unchanged: no subject twice, the counter stays.
  ASSERT_EQ(ops.modify(kCue, kAnexo, *ops.load(kCue, kAnexo, code)), Programs::Saved::Done);
  EXPECT_EQ(storedSubjects(code).size(), 4);
  EXPECT_EQ(counter(code), 4);

  // A counter standing at 9 numbers new lines in page order, whatever order
  // they were typed in; an emptied stored line is left as it was.
  m.db().exec("UPDATE carreras SET materia = 9");
  StudyPlan loaded = *ops.load(kCue, kAnexo, code);
  // Year 4 is typed before year 1 here, yet PRIMERO must get 10 and CUARTO 11.
  loaded.years[3].append(line("CUARTO"));
  loaded.years[0].append(line("PRIMERO"));
  // Blanking the text is not a way to delete: FISICA keeps both its row and its description.
  loaded.years[1][0].set("descripcio", "  ");
  ASSERT_EQ(ops.modify(kCue, kAnexo, loaded), Programs::Saved::Done);
  EXPECT_EQ(storedSubjects(code), (QStringList{"1:1:LENGUA", "1:2:MATEMATICA", "1:10:PRIMERO", "2:3:FISICA",
                                              "3:4:QUIMICA", "4:11:CUARTO"}));
  EXPECT_EQ(counter(code), 11);

  // A withdrawn subject keeps its code for good and the next one goes on.
  loaded = *ops.load(kCue, kAnexo, code);
  loaded.years[3][0].set("baja", 1);
  ASSERT_EQ(ops.modify(kCue, kAnexo, loaded), Programs::Saved::Done);
  loaded = *ops.load(kCue, kAnexo, code);
  loaded.years[3].append(line("OTRA"));
  ASSERT_EQ(ops.modify(kCue, kAnexo, loaded), Programs::Saved::Done);
  // The first five entries are the three of year 1, FISICA and QUIMICA; what follows is year 4,
  // where OTRA gets 12 although CUARTO is withdrawn.
  EXPECT_EQ(storedSubjects(code).mid(5), (QStringList{"4:11:CUARTO:B", "4:12:OTRA"}));
  EXPECT_EQ(counter(code), 12);
}

// The screen holds the counter as it was when the program was loaded; a save
// made since (another screen, another start) moved the stored one on.
TEST_F(ProgramsTest, NewSubjectsFollowTheStoredCounterWhenTheScreensCopyIsOlder) {
  program(1, {{"materia", 4}});
  subject(1, 1, 4, "LENGUA");
  Programs ops(m.db());
  // Loaded before the counter moves, so this plan goes on carrying 4 while the table says 9.
  StudyPlan older = *ops.load(kCue, kAnexo, 1);
  ASSERT_EQ(older.program.integer("materia"), 4);
  subject(1, 2, 9, "GUARDADA DESPUES");
  m.db().exec("UPDATE carreras SET materia = 9");

  // Numbering from the plan's own 4 would give NUEVA code 5 and pull the stored counter back below
  // 9. The save has to read the stored counter and continue with 10.
  older.years[0].append(line("NUEVA"));
  ASSERT_EQ(ops.modify(kCue, kAnexo, older), Programs::Saved::Done);
  EXPECT_EQ(storedSubjects(1), (QStringList{"1:4:LENGUA", "1:10:NUEVA", "2:9:GUARDADA DESPUES"}));
  EXPECT_EQ(counter(1), 10);
}

TEST_F(ProgramsTest, WithdrawnSubjectsKeepTheirDate) {
  const QDateTime old(QDate(2020, 3, 1), QTime(10, 0));
  program(1, {{"materia", 3}});
  subject(1, 1, 1, "YA RETIRADA", old);
  subject(1, 1, 2, "A RETIRAR");
  subject(1, 1, 3, "A RECUPERAR", old);
  Programs ops(m.db());
  StudyPlan p = *ops.load(kCue, kAnexo, 1);
  ASSERT_EQ(p.years[0].size(), 3);
  // load turns a stored withdrawal date into the tick baja = 1; the save turns the tick back into
  // a date.
  EXPECT_EQ(p.years[0][0].integer("baja"), 1);
  // The three lines cover the possible changes: a tick left alone keeps its 2020 date, a new tick
  // gets the current time, and a cleared tick empties the date.
  p.years[0][1].set("baja", 1);
  p.years[0][2].set("baja", 0);
  // Stamps are stored in whole seconds. Without the second taken off, a save within the same
  // second could read as earlier than this moment.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  ASSERT_EQ(ops.modify(kCue, kAnexo, p), Programs::Saved::Done);
  const auto stamps = m.db().rows("SELECT fechbaja FROM asignaturas ORDER BY codigo");
  EXPECT_EQ(stamps[0][0].toString(), "2020-03-01 10:00:00");
  EXPECT_GE(QDateTime::fromString(stamps[1][0].toString(), "yyyy-MM-dd hh:mm:ss"), before);
  EXPECT_TRUE(stamps[2][0].isNull());
}

TEST_F(ProgramsTest, RenamingReachesOnlyOpenUnexportedTranscripts) {
  program(1, {{"materia", 2}});
  program(2);
  subject(1, 2, 1, "VIEJA");
  subject(1, 2, 2, "OTRA");
  const QDateTime modified(QDate(2021, 5, 5), QTime(8, 0));
  // One student with one transcript line. The closed and exported flags and the withdrawal sit on
  // the student's row in alumnos, while the description to be renamed sits in analitico, so the
  // rename has to consult both tables.
  struct Transcript {
    const char* documento;
    qint64 carrera;
    int cerrado, exportado;
    bool withdrawn;
    const char* expected;
  };
  const QList<Transcript> cases = {
      {"100", 1, 0, 0, false, "NUEVA"},  // open
      {"101", 1, 0, 0, true, "NUEVA"},   // open and withdrawn
      {"102", 1, 1, 0, false, "VIEJA"},  // closed
      {"103", 1, 0, 1, false, "VIEJA"},  // exported
      {"104", 2, 0, 0, false, "VIEJA"},  // another program's line with the same subject code
  };
  for (const Transcript& t : cases) {
    m.insert("alumnos", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", t.documento},
                         {"carrera", t.carrera}, {"cerrado", t.cerrado}, {"exportado", t.exportado},
                         {"fechbaja", t.withdrawn ? QVariant(modified) : QVariant()}});
    // Year 2 and subject 1 point at VIEJA of program 1. Document 104 has the same pair under
    // program 2, so a rename matching on year and code alone would reach it too.
    m.insert("analitico", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", t.documento},
                           {"carrera", t.carrera}, {"ano", 2}, {"asigna", 1}, {"descripcio", "VIEJA"},
                           {"califica", 8}, {"fechmodi", modified}});
  }
  Programs ops(m.db());
  StudyPlan p = *ops.load(kCue, kAnexo, 1);
  p.years[1][0].set("descripcio", "NUEVA");
  ASSERT_EQ(ops.modify(kCue, kAnexo, p), Programs::Saved::Done);
  for (const Transcript& t : cases) {
    const auto r =
        m.db().rows("SELECT descripcio, califica, fechmodi FROM analitico WHERE documento = ?", {t.documento});
    EXPECT_EQ(r[0][0].toString(), t.expected) << t.documento;
    // A rename touches the description only; the grade and the modification date stay as they
    // were, even on the lines it reaches.
    EXPECT_EQ(r[0][1].toDouble(), 8.0);
    EXPECT_EQ(r[0][2].toString(), "2021-05-05 08:00:00");
  }
}

TEST_F(ProgramsTest, AFailedSaveLeavesNothingOfIt) {
  Programs ops(m.db());
  // A description of 101 characters makes the save throw. It is placed in year 2 so that the year
  // 1 lines are written first and there is something to undo.
  const QString tooLong(101, 'X');

  // Adding: the program row and a first subject go in before the failing one.
  StudyPlan added = plan({{1, "LENGUA"}, {2, tooLong}});
  EXPECT_THROW(ops.add(kCue, kAnexo, added), Error);
  EXPECT_EQ(m.db().count("carreras"), 0);
  EXPECT_EQ(m.db().count("asignaturas"), 0);

  // Modifying: the header, a rename reaching a transcript and a counted new
  // subject go in before the failing one.
  program(1, {{"materia", 1}});
  subject(1, 1, 1, "VIEJA");
  m.insert("alumnos", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "100"}, {"carrera", 1}});
  m.insert("analitico", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "100"}, {"carrera", 1},
                         {"ano", 1}, {"asigna", 1}, {"descripcio", "VIEJA"}});
  StudyPlan p = *ops.load(kCue, kAnexo, 1);
  p.program.set("descripci1", "CAMBIADO");
  p.years[0][0].set("descripcio", "NUEVA");
  p.years[0].append(line("AGREGADA"));
  p.years[1].append(line(tooLong));
  EXPECT_THROW(ops.modify(kCue, kAnexo, p), Error);
  // TITULO is the value the program had before the save. The counter must return to 1 as well, or
  // the code taken for AGREGADA would be lost.
  EXPECT_EQ(m.db().scalar("SELECT descripci1 FROM carreras").toString(), "TITULO");
  EXPECT_EQ(counter(1), 1);
  EXPECT_EQ(storedSubjects(1), QStringList{"1:1:VIEJA"});
  EXPECT_EQ(m.db().scalar("SELECT descripcio FROM analitico").toString(), "VIEJA");
}

TEST_F(ProgramsTest, KeysThatDoNotFitTheModeAreRefused) {
  Programs ops(m.db());
  // A plan not yet added carries code 0, so this row collides with it and add must refuse instead
  // of overwriting.
  program(0);  // a stored program with the code of one being added
  StudyPlan p = plan({{1, "LENGUA"}});
  EXPECT_EQ(ops.add(kCue, kAnexo, p), Programs::Saved::AlreadyStored);
  // No program 7 is stored. modify reports that and does not fall back to inserting, so the one
  // row counted below is the one seeded above.
  p.program.set("codigo", 7);
  EXPECT_EQ(ops.modify(kCue, kAnexo, p), Programs::Saved::Missing);
  EXPECT_EQ(m.db().count("carreras"), 1);
  EXPECT_EQ(m.db().count("asignaturas"), 0);
}

TEST_F(ProgramsTest, SubjectsOutsideTheSevenYearsAreNeitherShownNorTouched) {
  program(1, {{"materia", 2}});
  subject(1, 1, 1, "PRIMERO");
  // Year 9 has no page in the plan, so load leaves the row out. The save must not take its absence
  // for a removal.
  subject(1, 9, 2, "FUERA");
  Programs ops(m.db());
  StudyPlan p = *ops.load(kCue, kAnexo, 1);
  EXPECT_EQ(p.subjectCount(), 1);
  p.years[0][0].set("descripcio", "RENOMBRADA");
  ops.modify(kCue, kAnexo, p);
  EXPECT_EQ(storedSubjects(1), (QStringList{"1:1:RENOMBRADA", "9:2:FUERA"}));
}

// The seventh year as the first: its subjects are stored, loaded, numbered,
// renamed and copied to another program like those of year 1.
TEST_F(ProgramsTest, TheSeventhYearIsStoredLoadedRenamedAndCopied) {
  Programs ops(m.db());
  StudyPlan p = plan({{1, "PRIMERO"}, {7, "SEPTIMO"}});
  ASSERT_EQ(ops.add(kCue, kAnexo, p), Programs::Saved::Done);
  const qint64 code = p.program.integer("codigo");
  EXPECT_EQ(storedSubjects(code), (QStringList{"1:1:PRIMERO", "7:2:SEPTIMO"}));

  StudyPlan loaded = *ops.load(kCue, kAnexo, code);
  // Year 7 is the last page, index 6; a loop over the pages that ends one short would lose it.
  ASSERT_EQ(loaded.years[6].size(), 1);
  EXPECT_EQ(loaded.years[6][0].text("descripcio"), "SEPTIMO");
  loaded.years[6][0].set("descripcio", "SEPTIMO BIS");
  loaded.years[6].append(line("OTRA DE SEPTIMO"));
  ASSERT_EQ(ops.modify(kCue, kAnexo, loaded), Programs::Saved::Done);
  EXPECT_EQ(storedSubjects(code), (QStringList{"1:1:PRIMERO", "7:2:SEPTIMO BIS", "7:3:OTRA DE SEPTIMO"}));

  // The copy is read from the database after the save, so it shows both the new name and the added
  // subject, in code order.
  const auto copied = PlanCopy(m.db()).pages(kCue, kAnexo, code);
  QStringList seventh;
  for (const Record& r : copied[6]) seventh.append(r.text("descripcio"));
  EXPECT_EQ(seventh, (QStringList{"SEPTIMO BIS", "OTRA DE SEPTIMO"}));
}

}  // namespace
