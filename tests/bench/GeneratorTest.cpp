/*
 * Fills a temporary installation with generated data and checks it from outside, through SQL on
 * the stored tables. The generator is given only a size, so a test::TempInstall must be alive
 * before run() is called, and the test then reads the result through that object's db(). The first
 * test checks the counts run() returns, the rules between tables, the mix of states and how the
 * editor opens on the data. The other two check that a seed fixes the rows and that an existing
 * installation is refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "generator/InstallGenerator.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptSession.h"

using namespace cal;

namespace {

// Sets a size small enough for a unit test, 300 transcripts over two establishments. Tests that
// don't care about the seed share the default 7, and the repeatability test passes its own.
bench::InstallSize small(quint64 seed = 7) {
  bench::InstallSize s;
  s.transcripts = 300;
  s.establishments = 2;
  s.seed = seed;
  return s;
}

// Every stored row, table by table in stored order, as one text.
QString dump(Database& db) {
  // Row order counts: the same rows stored in another order give another text. Each line is the
  // table name and then every value after a bar, so a row of table t holding 1 and NULL reads t|1|
  // because a null QVariant turns into empty text.
  QString out;
  for (const schema::Table& t : schema::storedTables())
    for (const QVariantList& row : db.rows(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.name))) {
      out += t.name;
      for (const QVariant& v : row) out += '|' + v.toString();
      out += '\n';
    }
  return out;
}

}  // namespace

// Generates once, then judges the one result in turn: totals against the returned counts, rules
// between tables, the spread of states, and finally the real editor and the marker. The order runs
// from plain counts to behaviour, so an early failure points at the data rather than at the
// editor.
TEST(Generator, EveryRowAgreesWithItsCataloguesAndPlans) {
  test::TempInstall m;
  // TempInstall has to come first, and the database is opened through it only after run() has
  // finished writing.
  const bench::GeneratedCounts c = bench::InstallGenerator(small()).run();
  Database& db = m.db();
  EXPECT_EQ(db.count("establecimientos"), c.establishments);
  EXPECT_EQ(db.count("carreras"), c.programs);
  EXPECT_EQ(db.count("asignaturas"), c.subjects);
  EXPECT_EQ(db.count("alumnos"), c.transcripts);
  EXPECT_EQ(db.count("analitico"), c.gradeLines);
  EXPECT_EQ(db.count("impresiones"), c.printings);
  EXPECT_EQ(c.transcripts, 300);
  // With 300 transcripts this asks for more than 4500 grade lines, an average above 15 for each
  // header.
  EXPECT_GT(c.gradeLines, c.transcripts * 15);
  EXPECT_GT(c.printings, 0);

  // Each query counts the rows that break one rule; every count must be 0.
  const QList<QPair<const char*, const char*>> broken = {
      {"principal establishment is not the first one alone",
       "SELECT (SELECT count(*) FROM establecimientos WHERE principal = 1) <> 1 OR "
       "(SELECT principal FROM establecimientos ORDER BY rowid LIMIT 1) <> 1"},
      {"header without its document type",
       "SELECT count(*) FROM alumnos a WHERE NOT EXISTS (SELECT 1 FROM tipodoc t WHERE t.cue = a.cue AND "
       "t.anexo = a.anexo AND t.codigo = a.tipodoc AND t.descrip NOT LIKE 'OTRO%')"},
      {"header without its program",
       "SELECT count(*) FROM alumnos a WHERE NOT EXISTS (SELECT 1 FROM carreras c WHERE c.cue = a.cue AND "
       "c.anexo = a.anexo AND c.codigo = a.carrera)"},
      {"header without grade lines",
       "SELECT count(*) FROM alumnos a WHERE NOT EXISTS (SELECT 1 FROM analitico l WHERE l.cue = a.cue AND "
       "l.anexo = a.anexo AND l.tipodoc = a.tipodoc AND l.documento = a.documento AND l.carrera = a.carrera)"},
      {"grade line without its header",
       "SELECT count(*) FROM analitico l WHERE NOT EXISTS (SELECT 1 FROM alumnos a WHERE l.cue = a.cue AND "
       "l.anexo = a.anexo AND l.tipodoc = a.tipodoc AND l.documento = a.documento AND l.carrera = a.carrera)"},
      {"grade line off the plan or with another name",
       "SELECT count(*) FROM analitico l WHERE NOT EXISTS (SELECT 1 FROM asignaturas s WHERE s.cue = l.cue AND "
       "s.anexo = l.anexo AND s.carrera = l.carrera AND s.ano = l.ano AND s.codigo = l.asigna AND "
       "s.descripcio = l.descripcio)"},
      {"grade line of an unknown grade type",
       "SELECT count(*) FROM analitico l WHERE l.califica2 <> 0 AND NOT EXISTS (SELECT 1 FROM tipocali t WHERE "
       "t.cue = l.cue AND t.anexo = l.anexo AND t.codigo = l.califica2 AND t.descrip NOT LIKE 'OTRO%')"},
      {"grade line of an unknown condition",
       "SELECT count(*) FROM analitico l WHERE NOT EXISTS (SELECT 1 FROM condicion t WHERE t.cue = l.cue AND "
       "t.anexo = l.anexo AND t.codigo = l.condicion AND t.descrip NOT LIKE 'OTRO%')"},
      {"grade line of an unknown grid establishment",
       "SELECT count(*) FROM analitico l WHERE NOT EXISTS (SELECT 1 FROM grillaestable t WHERE t.cue = l.cue AND "
       "t.anexo = l.anexo AND t.codigo = l.establecim AND t.descrip NOT LIKE 'OTRO%')"},
      {"grade out of range, or both a grade and a grade type",
       "SELECT count(*) FROM analitico WHERE califica < 0 OR califica > 10 OR (califica > 0 AND califica2 > 0) "
       "OR ano NOT BETWEEN 1 AND 7"},
      {"closed transcript with an ungraded line",
       "SELECT count(*) FROM analitico l JOIN alumnos a ON l.cue = a.cue AND l.anexo = a.anexo AND "
       "l.tipodoc = a.tipodoc AND l.documento = a.documento AND l.carrera = a.carrera "
       "WHERE a.cerrado = 1 AND l.califica = 0 AND l.califica2 IN (0, 1)"},
      {"closed transcript missing a plan subject",
       "SELECT count(*) FROM alumnos a JOIN asignaturas s ON s.cue = a.cue AND s.anexo = a.anexo AND "
       "s.carrera = a.carrera WHERE a.cerrado = 1 AND NOT EXISTS (SELECT 1 FROM analitico l WHERE l.cue = a.cue "
       "AND l.anexo = a.anexo AND l.tipodoc = a.tipodoc AND l.documento = a.documento AND l.carrera = a.carrera "
       "AND l.ano = s.ano AND l.asigna = s.codigo)"},
      {"open transcript not following the active plan",
       "SELECT count(*) FROM alumnos a JOIN asignaturas s ON s.cue = a.cue AND s.anexo = a.anexo AND "
       "s.carrera = a.carrera WHERE a.cerrado = 0 AND (s.fechbaja IS NULL) <> EXISTS (SELECT 1 FROM analitico l "
       "WHERE l.cue = a.cue AND l.anexo = a.anexo AND l.tipodoc = a.tipodoc AND l.documento = a.documento AND "
       "l.carrera = a.carrera AND l.ano = s.ano AND l.asigna = s.codigo)"},
      {"open transcript in a withdrawn program",
       "SELECT count(*) FROM alumnos a JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND "
       "c.codigo = a.carrera WHERE c.fechbaja IS NOT NULL AND a.cerrado = 0"},
      {"average other than the grades'",
       "SELECT count(*) FROM alumnos a WHERE abs(a.promedio - coalesce((SELECT round(avg(l.califica) + 1e-9, 2) "
       "FROM analitico l WHERE l.cue = a.cue AND l.anexo = a.anexo AND l.tipodoc = a.tipodoc AND "
       "l.documento = a.documento AND l.carrera = a.carrera AND l.califica > 0), 0)) > 0.001"},
      {"closing, printing, export or withdrawal out of step",
       "SELECT count(*) FROM alumnos WHERE (cerrado = 1) <> (fechacerr IS NOT NULL) OR (cerrado = 1) <> "
       "(fechagre IS NOT NULL) OR (impreso = 1 AND cerrado = 0) OR (impreso = 1) <> (fechaimpr IS NOT NULL) OR "
       "(impreso = 1) <> (copia = 1) OR (exportado = 1 AND (cerrado = 0 OR impreso = 1)) OR "
       "(fechbaja IS NOT NULL AND cerrado = 1) OR nrotitulo <> 0"},
      {"printed header without exactly one form in force",
       "SELECT count(*) FROM alumnos a WHERE a.impreso <> (SELECT count(*) FROM impresiones i WHERE "
       "i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND i.documento = a.documento AND "
       "i.carrera = a.carrera AND i.anulado = 0)"},
      {"form off its establishment's paper or pages",
       "SELECT count(*) FROM impresiones i JOIN establecimientos e ON e.cue = i.cue AND e.anexo = i.anexo WHERE "
       "i.papelserie <> e.serie OR i.papelnumer NOT BETWEEN e.desde AND e.hasta OR i.nrotitulo <> 1 OR "
       "i.impreso + i.anulado <> 1 OR i.imprepag1 + i.imprepag2 <> 2 OR "
       "i.imprepag3 + i.imprepag4 <> CASE WHEN i.papelserie >= 2017 THEN 0 ELSE 2 END"},
      {"paper form used twice",
       "SELECT count(*) FROM (SELECT 1 FROM impresiones GROUP BY cue, anexo, papelserie, papelnumer "
       "HAVING count(*) > 1)"},
      {"subject counter or materias behind the plan",
       "SELECT count(*) FROM carreras c WHERE c.materia <> (SELECT max(codigo) FROM asignaturas s WHERE "
       "s.cue = c.cue AND s.anexo = c.anexo AND s.carrera = c.codigo) OR c.materia <> (SELECT m.codigo FROM "
       "materias m WHERE m.cue = c.cue AND m.anexo = c.anexo AND m.carrera = c.codigo)"},
  };
  // The first query gives a truth value instead of a count, but 0 means in order there too. IS NOT
  // NULL gives 0 or 1, so it can be compared with a flag: a closed header without fechacerr gives
  // 1 <> 0 and is counted. The average leaves out lines with califica 0, so grades 7, 8 and 8 must
  // be stored as 7.67; the added 1e-9 tips a mean lying a hair below a half upwards. A form of
  // series 2016 needs its four page flags to add up to 2 and 2, one of 2017 to 2 and 0.
  for (const auto& [rule, sql] : broken) EXPECT_EQ(db.scalar(sql).toLongLong(), 0) << rule;

  // The plans span several lengths, some subjects left them, and the mix of
  // states the screens must show is there.
  EXPECT_GT(db.scalar("SELECT count(DISTINCT n) FROM (SELECT max(ano) n FROM asignaturas GROUP BY cue, carrera)")
                .toLongLong(), 1);
  // The same upper limit that the grade range query above sets on ano in the grade lines.
  EXPECT_LE(db.scalar("SELECT max(ano) FROM asignaturas").toLongLong(), 7);
  // Each text is a condition on alumnos, and one matching row is enough. The last one looks for a
  // person with headers in two programs; it names the outer row by the table's own name, so only
  // the inner copy has an alias.
  for (const char* where : {"cerrado = 0", "cerrado = 1 AND impreso = 0", "impreso = 1", "fechbaja IS NOT NULL",
                            "exportado = 1",
                            "EXISTS (SELECT 1 FROM alumnos b WHERE b.cue = alumnos.cue AND "
                            "b.documento = alumnos.documento AND b.tipodoc = alumnos.tipodoc AND "
                            "b.carrera <> alumnos.carrera)"})
    EXPECT_GT(db.count("alumnos", where), 0) << where;
  // Codes 0 and 1 don't count as a grade in the closed transcript query, so this asks for lines
  // whose result really is a grade type.
  EXPECT_GT(db.count("analitico", "califica2 > 1"), 0);

  // The editor opens on it with a transcript of the principal establishment loaded.
  TranscriptSession editor(db);
  // These two stop the test on failure, because the lines below dereference the loaded key and
  // count the lines of a loaded transcript.
  ASSERT_EQ(editor.open(), TranscriptSession::Opened::Loaded);
  ASSERT_TRUE(editor.working().header());
  // The working copy keeps its lines in separate lists, so their sizes are added up before being
  // compared with the stored rows of the same key. A line lost or doubled while loading shows up
  // as a difference.
  int lines = 0;
  for (const QList<Record>& year : editor.working().allLines()) lines += int(year.size());
  const TranscriptKey& key = *editor.loadedKey();
  EXPECT_EQ(lines, db.count("analitico", key.where(), key.params()));

  // The program opens it as an upgraded installation, without a first start.
  EXPECT_TRUE(marker::exists());
  EXPECT_EQ(marker::rows(), 2);
  EXPECT_TRUE(QFileInfo(paths::backupFolder()).isDir());
}

// Runs the generator three times, with seeds 7, 7 and 8, and compares the complete contents of the
// databases as text.
TEST(Generator, TheSameSeedWritesTheSameRows) {
  QString first, again, other;
  // Each pair carries the seed and the address of the text that receives its dump, so one loop
  // body serves all three runs.
  for (auto [seed, out] : QList<QPair<quint64, QString*>>{{7, &first}, {7, &again}, {8, &other}}) {
    // Every turn needs an installation of its own, since the generator refuses a folder that
    // already holds one. It is destroyed at the end of the turn, so the dump has to be taken
    // inside the loop.
    test::TempInstall m;
    bench::InstallGenerator(small(seed)).run();
    *out = dump(m.db());
  }
  // Two empty texts would also be equal, so the comparison below means something only once rows
  // are known to exist.
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(first, again);
  // One differing value anywhere is enough here; it shows that the seed really reaches the rows.
  EXPECT_NE(first, other);
}

// Sets up an installation with a single establishment, then expects run() to throw Error and leave
// that row as it was.
TEST(Generator, RefusesAFolderThatHoldsAnInstallation) {
  test::TempInstall m;
  Database& db = m.setUp();
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
  // Closed before the run, so the generator meets an installation at rest and not one this test
  // still has open.
  m.closeDb();
  EXPECT_THROW(bench::InstallGenerator(small()).run(), Error);
  // Calling db() again after closeDb() gives access to the stored data once more. A count of 1
  // shows that the refused run neither emptied the table nor added establishments of its own.
  EXPECT_EQ(m.db().count("establecimientos"), 1);
  (void)db;
}
