#include <functional>

#include "transcripts/PlanSynchronisation.h"
#include "transcripts/TranscriptFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

using Decision = PlanSynchronisation::Decision;

// A stored transcript of program 1 (MATEMATICA 7, LENGUA 8 in year 1; FISICA
// 6 in year 2), its lines on condition LIBRE (2), passed in 12/2019; REGULAR
// (1) is the default condition, grid establishment 1 the default one.
class PlanSynchronisationTest : public TranscriptFixture {
 protected:
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
    header(1, "500", 1);
    line(1, "500", 1, 1, 1, 7, "MATEMATICA");
    line(1, "500", 1, 1, 2, 8, "LENGUA");
    line(1, "500", 1, 2, 3, 6, "FISICA");
    // The condition, month and year differ from what a new row gets (1, 0, 0), so a kept line can
    // be told from one built afresh.
    db().exec("UPDATE analitico SET condicion = 2, mesasigna = 12, anoasigna = 2019");
  }

  // Takes the transcript up with "Modificar" and runs the synchronisation
  // with the given answers (true for Yes); returns the questions asked.
  QStringList takeUp(TranscriptSession& s, QList<bool> answers, Decision* decision = nullptr) {
    s.open();
    // Loading by key picks document 500 whichever transcript open() settled on, which matters once
    // a test stores a second one.
    s.load(key(1, "500", 1));
    s.modificar(key(1, "500", 1));
    QStringList asked;
    const auto answer = [&](const char* q) {
      asked.append(q);
      // Once the prepared answers run out, a question is answered No. It is still recorded, so an
      // unexpected question shows up when the list is compared.
      return answers.isEmpty() ? false : answers.takeFirst();
    };
    PlanSynchronisation::Questions ask{[&] { return answer("actualiza"); }, [&] { return answer("blanquea"); }};
    const Decision d = PlanSynchronisation(db(), s.working()).run(key(1, "500", 1), ask);
    if (decision) *decision = d;
    return asked;
  }

  // "year:code name grade/type/condition/establishment/month/year" of the
  // year tables' rows.
  QStringList shown(TranscriptSession& s) {
    // A stored line reads "1:1 MATEMATICA 7.00/0/2/1/12/2019": year 1, code 1, grade 7, type 0,
    // condition 2, establishment 1, passed in month 12 of 2019.
    QStringList out;
    for (int year = 1; year <= 7; ++year)
      for (const Record& r : s.working().lines(year))
        out.append(QString("%1:%2 %3 %4/%5/%6/%7/%8/%9")
                       .arg(year)
                       .arg(r.integer("codigo"))
                       .arg(r.text("descripcio"))
                       .arg(r.number("califica"), 0, 'f', 2)
                       .arg(r.integer("califica2"))
                       .arg(r.integer("condicion"))
                       .arg(r.integer("establecim"))
                       .arg(r.integer("mesasigna"))
                       .arg(r.integer("anoasigna")));
    return out;
  }

};

// Plan changes a case makes, straight into the stored plan of program 1.
QString added(int year, qint64 code, const char* name) {
  return QString("INSERT INTO asignaturas (cue, anexo, carrera, ano, codigo, descripcio) "
                 "VALUES ('1234567', '00', 1, %1, %2, '%3')")
      .arg(year)
      .arg(code)
      .arg(name);
}
QString withdrawn(qint64 code) {
  return QString("UPDATE asignaturas SET fechbaja = '2021-01-01 08:00:00' WHERE codigo = %1").arg(code);
}
const QString kAddQuimica = added(2, 4, "QUIMICA");

// The placeholder rows "Modificar" gives years 3 to 7.
QStringList withPlaceholders(QStringList rows) {
  // The two blanks after the code stand around an empty name: year 3 gives "3:0  0.00/0/0/0/0/0".
  // These rows are expected only where nothing was rebuilt, as a rebuild leaves the years without
  // subjects empty.
  for (int year = 3; year <= 7; ++year) rows.append(QString("%1:0  0.00/0/0/0/0/0").arg(year));
  return rows;
}

const QStringList kAsStored = withPlaceholders({"1:1 MATEMATICA 7.00/0/2/1/12/2019", "1:2 LENGUA 8.00/0/2/1/12/2019",
                                                "2:3 FISICA 6.00/0/2/1/12/2019"});

// One case: the SQL that changes the plan, the answers given in turn, and then the questions,
// decision and year rows expected from them.
struct SyncCase {
  const char* name;
  QStringList change;
  QList<bool> answers;
  QStringList asked;
  Decision decision;
  QStringList rows;
};

class PlanChangeTest : public PlanSynchronisationTest, public ::testing::WithParamInterface<SyncCase> {};

// The plan is changed after SetUp stored the grade lines and before the session opens, so the
// working tables start from lines that may no longer match it. The last check reads the stored
// lines again, because the synchronisation must not write to them whatever the answers were.
TEST_P(PlanChangeTest, AnswersDecideWhatTheYearTablesHold) {
  const SyncCase& c = GetParam();
  for (const QString& sql : c.change) db().exec(sql);
  TranscriptSession s(db());
  Decision d = Decision::InStep;
  EXPECT_EQ(takeUp(s, c.answers, &d), c.asked);
  EXPECT_EQ(d, c.decision);
  EXPECT_EQ(shown(s), c.rows);
  // Only the year tables change.
  EXPECT_EQ(storedLines(1, "500", 1), QStringList({"1:1=7.00", "1:2=8.00", "2:3=6.00"}));
}

// The comparison goes by the number of subjects in each year. With HISTORIA added and LENGUA
// withdrawn, year 1 still has two, so nothing is asked and the old rows stay. A single differing
// year is enough for the question, and a Yes then rebuilds all the years: in the renaming case
// year 1 has three subjects against two lines, and year 2 is emptied in the same run. A subject
// with a blank name cannot trigger the question, which is why that case also adds ARTE.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanChangeTest,
    ::testing::Values(
        SyncCase{"Unchanged", {}, {}, {}, Decision::InStep, kAsStored},
        // The new subject follows one with a stored line, and still starts on
        // the defaults, not on that line's condition.
        SyncCase{"AddedSubjectKept",
                 {kAddQuimica},
                 {true, false},
                 {"actualiza", "blanquea"},
                 Decision::Keep,
                 {"1:1 MATEMATICA 7.00/0/2/1/12/2019", "1:2 LENGUA 8.00/0/2/1/12/2019",
                  "2:3 FISICA 6.00/0/2/1/12/2019", "2:4 QUIMICA 0.00/0/1/1/0/0"}},
        SyncCase{"AddedSubjectBlanked",
                 {kAddQuimica},
                 {true, true},
                 {"actualiza", "blanquea"},
                 Decision::Blank,
                 {"1:1 MATEMATICA 0.00/0/1/1/0/0", "1:2 LENGUA 0.00/0/1/1/0/0", "2:3 FISICA 0.00/0/1/1/0/0",
                  "2:4 QUIMICA 0.00/0/1/1/0/0"}},
        SyncCase{"NoLeavesItOutOfStep", {kAddQuimica}, {false}, {"actualiza"}, Decision::Declined, kAsStored},
        SyncCase{"OneAddedOneWithdrawnInAYear",
                 {added(1, 4, "HISTORIA"), withdrawn(2)},
                 {},
                 {},
                 Decision::InStep,
                 kAsStored},
        // Names come from the plan, only active subjects stay, and a year
        // whose subjects are all withdrawn is left empty.
        SyncCase{"RenamedAndWithdrawnWhileAnotherYearDiffers",
                 {"UPDATE asignaturas SET descripcio = 'MATEMATICA I' WHERE codigo = 1", withdrawn(3),
                  added(1, 4, "HISTORIA")},
                 {true, false},
                 {"actualiza", "blanquea"},
                 Decision::Keep,
                 {"1:1 MATEMATICA I 7.00/0/2/1/12/2019", "1:2 LENGUA 8.00/0/2/1/12/2019",
                  "1:4 HISTORIA 0.00/0/1/1/0/0"}},
        // A subject without a name is not counted, but the rebuild brings it.
        SyncCase{"UnnamedSubject",
                 {added(2, 4, "  "), added(3, 5, "ARTE")},
                 {true, false},
                 {"actualiza", "blanquea"},
                 Decision::Keep,
                 {"1:1 MATEMATICA 7.00/0/2/1/12/2019", "1:2 LENGUA 8.00/0/2/1/12/2019",
                  "2:3 FISICA 6.00/0/2/1/12/2019", "2:4  0.00/0/1/1/0/0", "3:5 ARTE 0.00/0/1/1/0/0"}}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

TEST_F(PlanSynchronisationTest, NewRowsTakeTheCataloguesDefaultsOrCodeOne) {
  subject(1, 2, 4, "QUIMICA");
  m.insert("grillaestable", {{"cue", kCue}, {"anexo", kAnexo}, {"codigo", 3}, {"descrip", "OTRA ESCUELA"},
                             {"descrip2", "OTRA"}, {"elegir", 1}});
  // Establishment 3 is now the only one marked as default and no condition is marked, so the rows
  // must take 3 from the catalogue and fall back to 1 for the condition.
  db().exec("UPDATE grillaestable SET elegir = 0 WHERE codigo <> 3");
  db().exec("UPDATE condicion SET elegir = 0");
  TranscriptSession s(db());
  // Answering Yes to both questions makes each row a new one, so the subjects that had stored
  // lines show the defaults too.
  takeUp(s, {true, true});
  for (int year = 1; year <= 2; ++year)
    for (const Record& r : s.working().lines(year)) {
      EXPECT_EQ(r.integer("condicion"), 1) << r.text("descripcio").toStdString();
      EXPECT_EQ(r.integer("establecim"), 3) << r.text("descripcio").toStdString();
    }
}

TEST_F(PlanSynchronisationTest, RebuiltRowsCarryTheSubjectsCodesAndStamps) {
  subject(1, 2, 4, "QUIMICA");
  // This date is set on the subject alone, so finding it in the rebuilt row proves that the stamp
  // comes from the plan.
  db().exec("UPDATE asignaturas SET fechalta = '2018-03-01 09:00:00' WHERE codigo = 4");
  TranscriptSession s(db());
  takeUp(s, {true, false});
  // Index 1 is QUIMICA, after FISICA. The row exists only once the rebuild has run, as the
  // transcript has a single stored line in year 2.
  const Record r = s.working().lines(2)[1];
  EXPECT_EQ(r.integer("codigo"), 4);
  EXPECT_EQ(r.integer("asigna"), 4);
  EXPECT_EQ(r.integer("ano"), 2);
  EXPECT_EQ(r.integer("carrera"), 1);
  EXPECT_EQ(r.text("cue"), kCue);
  EXPECT_EQ(r.stamp("fechalta"), QDateTime(QDate(2018, 3, 1), QTime(9, 0)));
  EXPECT_FALSE(r.stamp("fechbaja").isValid());
  EXPECT_EQ(r.integer("nrotitulo"), 0);
}

TEST_F(PlanSynchronisationTest, KeptGradesAreTheStoredOnesNotWhatTheScreenShowed) {
  subject(1, 2, 4, "QUIMICA");
  TranscriptSession s(db());
  s.open();
  s.load(key(1, "500", 1));
  s.modificar(key(1, "500", 1));
  // This changes the working row from 7 to 9 without saving. The rebuild answers No to blanking,
  // and the 7 expected below shows that it fetches kept grades from the stored lines.
  s.leaveCell(1, 0, "califica", 9.0, false, {}, {});
  PlanSynchronisation::Questions ask{[] { return true; }, [] { return false; }};
  PlanSynchronisation(db(), s.working()).run(key(1, "500", 1), ask);
  EXPECT_DOUBLE_EQ(s.working().lines(1)[0].number("califica"), 7.0);
}

// Each kept line keeps every one of its six stored values, each unlike the
// defaults a new row takes and unlike the other lines', in the seventh year
// too; blanked, every one of them starts again on the defaults.
TEST_F(PlanSynchronisationTest, KeptLinesKeepEachOfTheirValuesInEveryYear) {
  subject(1, 7, 9, "ETICA");
  line(1, "500", 1, 7, 9, 9, "ETICA");
  subject(1, 2, 4, "QUIMICA");
  db().exec("UPDATE analitico SET califica2 = asigna + 1, condicion = asigna + 2, establecim = asigna + 3, "
            "mesasigna = asigna, anoasigna = 2010 + asigna, califica = califica + 0.25");
  TranscriptSession s(db());
  takeUp(s, {true, false});
  const QStringList kept = shown(s);
  for (const char* row : {"1:1 MATEMATICA 7.25/2/3/4/1/2011", "1:2 LENGUA 8.25/3/4/5/2/2012",
                          "2:3 FISICA 6.25/4/5/6/3/2013", "2:4 QUIMICA 0.00/0/1/1/0/0",
                          "7:9 ETICA 9.25/10/11/12/9/2019"})
    EXPECT_TRUE(kept.contains(row)) << row << "\n" << kept.join('\n').toStdString();

  TranscriptSession blanked(db());
  takeUp(blanked, {true, true});
  for (const QString& row : shown(blanked))
    EXPECT_TRUE(row.endsWith(" 0.00/0/1/1/0/0")) << row.toStdString();
  EXPECT_TRUE(shown(blanked).contains("7:9 ETICA 0.00/0/1/1/0/0"));
}

// A grade line stored under another number that begins with this one's is
// another student's.
TEST_F(PlanSynchronisationTest, KeptLinesAreTheTranscriptsOwnWholeDocument) {
  // The extra subject puts year 2 out of step, without which no rebuild would take place.
  subject(1, 2, 4, "QUIMICA");
  header(1, "5001", 1);
  // This line has the very subject that 500 lacks. Matching documents by their beginning would
  // give QUIMICA a 9 where a new row must read 0.
  line(1, "5001", 1, 2, 4, 9);
  TranscriptSession s(db());
  takeUp(s, {true, false});
  EXPECT_DOUBLE_EQ(s.working().lines(2)[1].number("califica"), 0.0);
}

}  // namespace
