/*
 * Checks the program chooser: which programs it lists, and which year rows chooseProgram() puts
 * into the working tables. The choice looks for grade lines stored under the program, document
 * type and number; if there are some it loads those, and otherwise it builds rows from the plan
 * with the catalogue defaults. The session has to be opened first, and a later choice replaces the
 * rows of the one before.
 */
#include "transcripts/ProgramChoice.h"
#include "transcripts/TranscriptFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

class ProgramChoiceTest : public TranscriptFixture {
 protected:
  void SetUp() override {
    TranscriptFixture::SetUp();
    program(1);
    subject(1, 1, 1, "MATEMATICA");
    // Of the five subjects only codes 1 and 4 can reach a new student: code 2 is withdrawn, code 3
    // has a blank name and code 5 lies in year 8, outside the years 1 to 7.
    subject(1, 1, 2, "LENGUA", true);
    subject(1, 1, 3, "   ");
    subject(1, 2, 4, "FISICA");
    subject(1, 8, 5, "FUERA DEL PLAN");
  }

  // Chooses the program and returns the resulting rows as text, where "g8 t0 c1 e1" means grade 8,
  // type 0, condition 1 and establishment 1.
  QStringList chosen(TranscriptSession& s, qint64 prog, qint64 type, const QString& doc) {
    s.chooseProgram(prog, type, doc);
    QStringList out;
    for (int year = 1; year <= 7; ++year)
      for (const Record& r : s.working().lines(year))
        out.append(QString("%1:%2:%3 g%4 t%5 c%6 e%7")
                       .arg(year)
                       .arg(r.integer("codigo"))
                       .arg(r.text("descripcio"))
                       .arg(r.number("califica"))
                       .arg(r.integer("califica2"))
                       .arg(r.integer("condicion"))
                       .arg(r.integer("establecim")));
    return out;
  }
};

TEST_F(ProgramChoiceTest, ListsOnlyActiveProgramsWithAKnownTitleType) {
  program(2, "RETIRADA", true);
  program(3, "OTRA");
  // Title type 9 is not in the catalogue, so program 4 is left out although it is active.
  m.insert("carreras", {{"cue", kCue}, {"anexo", kAnexo}, {"codigo", 4}, {"tipotitulo", 9}});
  QStringList titles;
  for (const Record& r : ProgramChoice(db()).list(kCue, kAnexo)) titles.append(r.text("descripci1"));
  EXPECT_EQ(titles, QStringList({"BACHILLER", "OTRA"}));
}

TEST_F(ProgramChoiceTest, NewStudentGetsThePlansActiveSubjectsWithTheDefaults) {
  TranscriptSession s(db());
  s.open();
  s.agregar();
  EXPECT_EQ(chosen(s, 1, 1, "555"), QStringList({"1:1:MATEMATICA g0 t1 c1 e1", "2:4:FISICA g0 t1 c1 e1"}));
  EXPECT_EQ(s.working().programCode(), 1);
  EXPECT_TRUE(s.summary().startsWith("Título o Certificado: BACHILLER"));

  // Without defaults every list column reads 0.
  db().exec("UPDATE condicion SET elegir = 0");
  db().exec("UPDATE tipocali SET elegir = 0");
  db().exec("UPDATE grillaestable SET elegir = 0");
  EXPECT_EQ(chosen(s, 1, 1, "555"), QStringList({"1:1:MATEMATICA g0 t0 c0 e0", "2:4:FISICA g0 t0 c0 e0"}));
}

TEST_F(ProgramChoiceTest, StudentWithStoredLinesGetsExactlyThoseUnderTodaysNames) {
  line(1, "77", 1, 1, 1, 8, "MATE VIEJA");
  line(1, "77", 1, 1, 2, 6, "LENGUA");       // withdrawn subject: still loaded
  line(1, "77", 1, 2, 9, 9, "YA NO ESTA");   // subject gone from the plan
  line(1, "77", 1, 1, 3, 5, "SIN NOMBRE");   // plan subject without a name
  line(1, "777", 1, 2, 4, 4, "FISICA");      // another student: a longer number
  TranscriptSession s(db());
  s.open();
  // The blank before 77 is ignored when the stored lines are looked up. Names come from the plan,
  // so "MATE VIEJA" reads MATEMATICA, and lines whose subject is gone or has no name are dropped.
  EXPECT_EQ(chosen(s, 1, 1, " 77"), QStringList({"1:1:MATEMATICA g8 t0 c1 e1", "1:2:LENGUA g6 t0 c1 e1"}));

  // Lines whose subjects all left the plan: nothing, and not the plan instead.
  db().exec("DELETE FROM analitico WHERE asigna IN (1, 2)");
  EXPECT_EQ(chosen(s, 1, 1, "77"), QStringList());
}

TEST_F(ProgramChoiceTest, HandBackLeavesTheHeaderTheModeAndTheAverageAlone) {
  header(1, "77", 1, {{"promedio", 4.5}});
  line(1, "77", 1, 1, 1, 8);
  TranscriptSession s(db());
  s.open();
  bool off = true;
  ASSERT_FALSE(s.modifyRefusal(off));
  s.modificar(key(1, "77", 1));
  // This is a copy, as comparing the working header with itself would prove nothing after the
  // choice.
  const Record before = *s.working().header();
  chosen(s, 1, 1, "77");
  EXPECT_EQ(s.working().header()->values(), before.values());
  EXPECT_EQ(s.mode(), EditorMode::Modifying);
}

}  // namespace
