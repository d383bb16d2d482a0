/*
 * Checks what a first start makes in an empty folder, when it saves a database before replacing
 * it, and what applyUpgradeSteps does afterwards. The marker file ties these together: when it is
 * missing, runSetup makes the database again and first saves one that holds more than the fixed
 * rows, while its row count tells the upgrade steps which of them are still due. The rescue tests
 * build that state with setUp, some rows, closeDb and the removal of the marker, in this order,
 * and then run the setup again. Several DBF files are read back with Python's dbfread, a reader
 * independent of the program's own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Dbf.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "conversion/FirstRunSetup.h"
#include "store/Marker.h"
#include "conversion/PreviousFixture.h"
#include "conversion/UnfinishedStart.h"
#include "conversion/Upgrades.h"
#include "support/Python.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

// Lists the tables in the order they were made. SQLite's own tables, such as sqlite_sequence,
// would appear here too and fail a comparison.
QStringList tableNames(Database& db) {
  QStringList out;
  for (const auto& r : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
    out.append(r[0].toString());
  return out;
}

// Without an order the rows come as they were inserted; "codigo" sorts them by code. Table and
// order go into the text of the statement because SQLite cannot bind names, so they have to be
// plain identifiers.
QList<QPair<qint64, QString>> codeRows(Database& db, const QString& table, const QString& order = "rowid") {
  QList<QPair<qint64, QString>> out;
  for (const auto& r : db.rows(QString("SELECT codigo, descrip FROM %1 ORDER BY %2").arg(table, order)))
    out.append({r[0].toLongLong(), r[1].toString()});
  return out;
}

}  // namespace

TEST(FirstRunSetup, EmptyFolderGetsEveryTableFieldTagAndFixedRow) {
  test::TempInstall m;
  Database& db = m.setUp();

  QStringList expected;
  for (const auto& t : schema::storedTables()) expected.append(t.name);
  // materias is not among the stored tables of the schema, so it is added by hand, and it has to
  // be the last one made.
  expected.append("materias");
  EXPECT_EQ(tableNames(db), expected);

  for (const auto& t : schema::storedTables()) {
    QStringList cols;
    for (const auto& r : db.rows(QString("PRAGMA table_info(\"%1\")").arg(t.name))) cols.append(r[1].toString());
    EXPECT_EQ(cols, t.fieldNames()) << t.name.toStdString();
    for (const auto& tag : t.tags) {
      // The index of a tag is named after table and tag, joined by an underscore. Its unique flag
      // must agree with enforced in both directions: a tag that is not enforced must accept
      // duplicates.
      const auto idx = db.rows("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?", {t.name, t.name + "_" + tag.name});
      ASSERT_EQ(idx.size(), 1) << (t.name + "." + tag.name).toStdString();
      EXPECT_EQ(idx[0][0].toInt() == 1, tag.enforced) << tag.name.toStdString();
      QStringList keys;
      // seqno gives the place of each field within the index. The order counts, since an index
      // serves a search only from its first field on.
      for (const auto& k : db.rows("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {t.name + "_" + tag.name}))
        keys.append(k[0].toString());
      EXPECT_EQ(keys, tag.fields) << tag.name.toStdString();
    }
  }
  // The loop above compares the database with the schema, so a field lost from the schema itself
  // would pass it; these fixed numbers would not.
  EXPECT_EQ(schema::table("alumnos").fields.size(), 27);
  EXPECT_EQ(schema::table("analitico").fields.size(), 18);
  EXPECT_EQ(schema::table("impresiones").fields.size(), 21);
  EXPECT_EQ(schema::table("establecimientos").fields.size(), 38);

  const auto provinces = codeRows(db, "provincias");
  ASSERT_EQ(provinces.size(), 24);
  // The conversion's province rule takes an old code as a position in this sequence, so a change
  // of order here would move converted establishments to another province.
  const QList<qint64> stored = {2, 6, 14, 82, 18, 22, 94, 10, 70, 86, 54, 58, 42, 90, 66, 38, 74, 50, 78, 34, 46, 62, 26, 30};
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(provinces[i].first, stored[i]);
    const QString name = provinces[i].second;
    EXPECT_LE(name.size(), 20);
    // The first entry is a row of dashes and is exempt from the rules for names; the inner loop
    // starts at 1 for the same reason.
    if (i == 0) {
      EXPECT_EQ(name, "--------");
      continue;
    }
    EXPECT_EQ(name, name.toUpper());
    for (QChar c : name) EXPECT_LT(c.unicode(), 128) << name.toStdString();
    for (int j = 1; j < 24; ++j)
      if (j != i) {
        // No name may begin another one, or a search by the beginning of a name would be
        // ambiguous. Two equal names fail here too.
        EXPECT_FALSE(provinces[j].second.startsWith(name)) << name.toStdString();
      }
  }
  // Sorted as numbers the codes run 2, 6, 10. Stored as text, 10 would come first and the third
  // would be 18.
  EXPECT_EQ(codeRows(db, "provincias", "codigo").at(2).first, 10);

  EXPECT_EQ(codeRows(db, "copias").size(), 9);
  EXPECT_EQ(codeRows(db, "copias").first(), qMakePair(qint64(0), QString("Prueba Impresión")));
  EXPECT_EQ(codeRows(db, "gestion").last(), qMakePair(qint64(5), QString("Gestión Social")));
  EXPECT_EQ(codeRows(db, "turnos").at(0), qMakePair(qint64(1), QString("Mañana")));
  EXPECT_EQ(codeRows(db, "situinmu").size(), 2);
  EXPECT_EQ(codeRows(db, "tipotitu").at(0), qMakePair(qint64(1), QString("TÍTULO")));
  const auto margins = db.rows("SELECT codigo, descrip, p1_t, p1_l, p2_t, p2_l, p3_t, p3_l, p4_t, p4_l FROM margenes");
  ASSERT_EQ(margins.size(), 1);
  EXPECT_EQ(margins[0][1].toString(), "Default");
  const QList<double> m1 = {5.60, 1.90, 1.40, 1.90, 5.60, 0.60, 1.40, 0.00};
  // The values start at column 2, behind codigo and descrip, and follow the order of the select.
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(margins[0][2 + i].toDouble(), m1[i]);
  for (const char* empty : {"alumnos", "analitico", "establecimientos", "tipodoc", "materias"})
    EXPECT_EQ(db.count(empty), 0) << empty;

  EXPECT_TRUE(QFileInfo(paths::backupFolder()).isDir());
  // A new marker has no rows, so the upgrade steps are still due after a first start.
  EXPECT_EQ(marker::rows(), 0);
}

TEST(FirstRunSetup, MarkerIsARealDbfTableWithTheFieldInicio) {
  test::TempInstall m;
  m.setUp();
  EXPECT_EQ(test::python("import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
                         "print([(f.name,f.type,f.length) for f in t.fields], len(list(t)))",
                         {paths::markerFile()}),
            "[('INICIO', 'N', 1)] 0");
  // Goes through the program's own writer, after which the other reader must find exactly one
  // record.
  marker::appendRow();
  EXPECT_EQ(test::python("import dbfread,sys; print(len(list(dbfread.DBF(sys.argv[1]))))", {paths::markerFile()}), "1");
}

TEST(FirstRunSetup, LostMarkerBesideAFilledDatabaseSavesItFirst) {
  test::TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}});
  m.closeDb();
  // With the marker gone the setup takes the start for a first one. The establishment inserted
  // above goes beyond the fixed rows, so the database has to be saved before a new one replaces
  // it.
  QFile::remove(paths::markerFile());

  auto result = test::runSetup();
  ASSERT_EQ(result.outcome, FirstRunSetup::Outcome::Done);
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_TRUE(m.messages.last().contains("Resguardo")) << m.messages.last().toStdString();

  const QStringList saved = QDir(paths::backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(saved.size(), 1);
  auto t = dbf::read(QDir(paths::backupFolder()).filePath(saved[0] + "/establecimientos.dbf"));
  ASSERT_EQ(t.records.size(), 1);
  EXPECT_EQ(t.records[0][0].toString(), "1234567");
  // The new database starts empty; the row now lives in the backup and is not carried over.
  EXPECT_EQ(m.db().count("establecimientos"), 0);
}

// Fixes an order of steps: the previous database has to prove readable before the existing one is
// saved or replaced. The other way round, the failure would come after the establishment was gone,
// and the last line would find no row.
TEST(FirstRunSetup, PreviousDatabaseThatCannotBeReadChangesNothing) {
  test::TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "1"}, {"descripcio", "X"}});
  m.closeDb();
  QFile::remove(paths::markerFile());
  QFile f(paths::previousDatabase());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an access file");
  f.close();

  auto result = test::runSetup();
  EXPECT_EQ(result.outcome, FirstRunSetup::Outcome::Stopped);
  EXPECT_TRUE(result.refusal);
  EXPECT_FALSE(marker::exists());
  EXPECT_EQ(m.db().count("establecimientos"), 1);
}

// The marker's row count says how many steps have run. With 0 both are due: the counter goes from
// 0 to 7, and a missing cupon column is added with the value 1. With 1 just the cupon step is
// left, so the counter stays 0. With 2 or 5 nothing is due, and a missing cupon stays missing. A
// cupon column that exists keeps its 0.
TEST(UpgradeSteps, MarkerRowCountDecidesTheSteps) {
  struct Case {
    int markerRows;
    bool withCupon;
    qint64 expectedCounter;  // the program's materia after the start
    // -1 means that the column must not exist after the start.
    qint64 expectedCupon;
  };
  // A program whose counter is 0 and whose highest subject code is 7.
  for (const Case& c : {Case{0, true, 7, 0}, Case{0, false, 7, 1}, Case{1, false, 0, 1}, Case{1, true, 0, 0},
                        Case{2, false, 0, -1}, Case{5, false, 0, -1}}) {
    test::TempInstall m;
    Database& db = m.setUp();
    m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 3}});
    m.insert("asignaturas", {{"cue", "1"}, {"anexo", "0"}, {"carrera", 3}, {"codigo", 7}});
    m.insert("asignaturas", {{"cue", "1"}, {"anexo", "0"}, {"carrera", 3}, {"codigo", 2}, {"fechbaja", QDateTime::currentDateTime()}});
    m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}});
    if (!c.withCupon) db.exec("ALTER TABLE establecimientos DROP COLUMN cupon");
    for (int i = 0; i < c.markerRows; ++i) marker::appendRow();

    applyUpgradeSteps(db);

    // The steps bring the marker up to two rows and no further; a marker that already has 5 keeps
    // them.
    EXPECT_EQ(marker::rows(), qMax(2, c.markerRows));
    EXPECT_EQ(db.scalar("SELECT materia FROM carreras").toLongLong(), c.expectedCounter) << c.markerRows;
    if (c.expectedCupon >= 0)
      EXPECT_EQ(db.scalar("SELECT cupon FROM establecimientos").toLongLong(), c.expectedCupon) << c.markerRows;
    else
      EXPECT_FALSE(db.hasColumn("establecimientos", "cupon"));

    // A second start changes nothing more.
    applyUpgradeSteps(db);
    EXPECT_EQ(marker::rows(), qMax(2, c.markerRows));
  }
}

// A start leaves the look-ups of this version as they are, and makes again
// one that an earlier version made to another definition; every row stays.
TEST(UpgradeSteps, ALookUpOfAnEarlierDefinitionIsMadeAgain) {
  test::TempInstall m;
  Database& db = m.setUp();
  m.insert("alumnos", {{"cue", "1"}, {"anexo", "0"}, {"apellido", "GIL"}, {"documento", "7"}});
  // rootpage is the page where the tree of an index begins. It is compared because an index
  // dropped and made again with the same definition has the same name and sql and could show
  // nowhere else.
  const auto stored = [&] {
    QList<QVariantList> out = db.rows("SELECT name, sql, rootpage FROM main.sqlite_master WHERE type = 'index' "
                                      "AND tbl_name = 'alumnos' ORDER BY name");
    return out;
  };
  const QList<QVariantList> current = stored();
  applyUpgradeSteps(db);
  EXPECT_EQ(stored(), current) << "a look-up of this version was made again";

  db.exec("DROP INDEX alumnos_nombre");
  // The name is right and just the definition differs, so a CREATE INDEX IF NOT EXISTS would pass
  // over it; the stored sql has to be compared.
  db.exec("CREATE INDEX alumnos_nombre ON alumnos (cue, anexo, apellido)");
  applyUpgradeSteps(db);
  QList<QVariantList> after = stored(), before = current;
  for (QList<QVariantList>* l : {&after, &before})
    for (QVariantList& r : *l) r.removeLast();  // the page a look-up made again starts on may differ
  EXPECT_EQ(after, before);
  // INDEXED BY makes SQLite refuse the statement when it cannot use that index, so a count of 1
  // shows that the index made again is usable and holds the row stored before.
  EXPECT_EQ(db.scalar("SELECT count(*) FROM alumnos INDEXED BY alumnos_nombre WHERE cue = '1' AND anexo = '0'").toInt(), 1);
}

TEST(UpgradeSteps, MissingMarkerIsAnErrorThatNamesItAndChangesNothing) {
  test::TempInstall m;
  Database& db = m.setUp();
  // What the first step would change: a counter behind its highest subject.
  m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 3}});
  m.insert("asignaturas", {{"cue", "1"}, {"anexo", "0"}, {"carrera", 3}, {"codigo", 7}});
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}, {"cupon", 0}});
  const qint64 materias = db.count("materias");
  QFile::remove(paths::markerFile());
  // A missing file must not be read as a marker with 0 rows: both steps would then run, and the
  // counter would go from 0 to 7.
  try {
    applyUpgradeSteps(db);
    FAIL() << "no error without the marker";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "No se encuentra el archivo " + QDir::toNativeSeparators(paths::markerFile()));
  }
  EXPECT_FALSE(marker::exists()) << "no marker made up";
  EXPECT_EQ(db.scalar("SELECT materia FROM carreras").toLongLong(), 0);
  EXPECT_EQ(db.scalar("SELECT cupon FROM establecimientos").toLongLong(), 0);
  EXPECT_EQ(db.count("materias"), materias);
}

TEST(FirstRunSetup, StrayTableFilesInTheCurrentFolderAreNeverUsed) {
  test::TempInstall m;
  QTemporaryDir elsewhere;
  QDir(elsewhere.path()).mkpath("install_");
  dbf::Table t;
  t.fields = {{"inicio", 'N', 1, 0}};
  // Two records, so a marker read from this folder would show up as 2 rows in the check below,
  // where 0 are expected.
  t.records = {{qint64(0)}, {qint64(0)}};
  dbf::write(QDir(elsewhere.path()).filePath("install_/initial.dbf"), t);
  // The temporary QFile is closed at the end of the statement and leaves an empty file. Its size
  // is still 0 at the end if nobody has used it as the database.
  QFile(QDir(elsewhere.path()).filePath("validez.db")).open(QIODevice::WriteOnly);
  const QString before = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());
  EXPECT_FALSE(marker::exists());
  m.setUp();
  EXPECT_EQ(marker::rows(), 0);
  EXPECT_EQ(QFileInfo(QDir(elsewhere.path()).filePath("validez.db")).size(), 0);
  // The current folder belongs to the whole process, so later tests need it put back. It also has
  // to happen before elsewhere removes its folder, which Windows refuses while that folder is the
  // current one.
  QDir::setCurrent(before);
}

// Whatever a database without its marker holds beyond the rows a new one
// starts with is saved whole before it is replaced, tables and columns the
// schema does not know included; the fixed rows alone are no reason to save.
TEST(FirstRunSetup, RescueBackupHoldsEveryTableAndColumnBeyondTheFixedRows) {
  struct Case {
    const char* what;
    QStringList sql;  // run on the database before the marker is lost
    bool saved;
    const char* table;    // a table file the backup must hold
    const char* readBack; // its first row's field, as dbfread reads it
    const char* value;
  };
  const QList<Case> cases = {
      {"fixed rows only", {}, false, "", "", ""},
      {"user margins", {"UPDATE margenes SET p1_t = 6.5"}, true, "margenes", "P1_T", "6.5"},
      {"an added margin row", {"INSERT INTO margenes (codigo, descrip) VALUES (2, 'Impresora B')"}, true, "margenes",
       "DESCRIP", "Default"},
      {"a table of its own", {"CREATE TABLE notas (texto TEXT, cuenta INTEGER)", "INSERT INTO notas VALUES ('hola', 3)"},
       true, "notas", "TEXTO", "hola"},
      {"a column of its own",
       {"ALTER TABLE alumnos ADD COLUMN apodo TEXT", "INSERT INTO alumnos (cue, anexo, apellido, apodo) VALUES "
                                                    "('1234567', '00', 'PEREZ', 'Pepe')"},
       true, "alumnos", "APODO", "Pepe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempInstall m;
    Database& db = m.setUp();
    for (const QString& sql : c.sql) db.exec(sql);
    // Taken before the database is closed and replaced. An added margin row is the second of its
    // table and readBack looks at the first, so this count is what shows below that the added row
    // was saved.
    const qint64 rowsBefore = c.saved ? db.count(c.table) : 0;
    m.closeDb();
    QFile::remove(paths::markerFile());

    ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
    const QStringList folders = QDir(paths::backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(m.messages.shown.size(), c.saved ? 1 : 0);
    ASSERT_EQ(folders.size(), c.saved ? 1 : 0);
    // The new database has its one fixed margin row again, whatever the old one held.
    EXPECT_EQ(m.db().count("margenes"), 1);
    if (!c.saved) continue;
    const QDir saved(QDir(paths::backupFolder()).filePath(folders[0]));
    EXPECT_EQ(test::python("import sys, dbfread\n"
                           "print(list(dbfread.DBF(sys.argv[1]))[0][sys.argv[2]])",
                           {saved.filePath(QString(c.table) + ".dbf"), c.readBack}),
              c.value);
    QStringList expected;
    for (const auto& t : schema::storedTables()) expected.append(t.name + ".dbf");
    expected.append("materias.dbf");
    if (QString(c.table) == "notas") expected.append("notas.dbf");
    expected.append("validez.db");
    QStringList files = saved.entryList(QDir::Files);
    expected.sort();
    files.sort();
    // Equality of the whole lists also catches files that do not belong in the backup. Both are
    // sorted the same way first, because entryList has an order of its own.
    EXPECT_EQ(files, expected);
    // The database's own copy keeps every table and value as it was.
    Database copy(saved.filePath("validez.db"), ":memory:");
    EXPECT_EQ(copy.count(c.table), rowsBefore);
    // Every column of the table reaches its DBF file.
    EXPECT_EQ(test::python("import sys, dbfread\n"
                           "print(len(dbfread.DBF(sys.argv[1]).field_names))",
                           {saved.filePath(QString(c.table) + ".dbf")}),
              QString::number(copy.rows(QString("SELECT * FROM %1").arg(c.table)).first().size()));
  }
}

// Two databases rescued on one day keep two folders; a folder whose writing
// did not end keeps a name no finished backup can take.
TEST(FirstRunSetup, RescueBackupsNeverShareAFolder) {
  test::TempInstall m;
  for (const char* cue : {"1111111", "2222222"}) {
    // From the second round on, setUp finds the database of the round before without its marker
    // and saves it. The run after the loop saves the second one, which makes two folders.
    m.setUp();
    m.insert("establecimientos", {{"cue", cue}, {"anexo", "00"}});
    m.closeDb();
    QFile::remove(paths::markerFile());
  }
  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  QStringList folders = QDir(paths::backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[1], folders[0] + "_2");
  EXPECT_FALSE(folders[0].contains('_'));
  const auto cueOf = [](const QString& folder) {
    // value(0) gives an empty value where a record is absent, so a bad backup fails the comparison
    // instead of stopping the test program.
    return dbf::read(QDir(paths::backupFolder()).filePath(folder + "/establecimientos.dbf")).records.value(0).value(0);
  };
  EXPECT_EQ(cueOf(folders[0]).toString(), "1111111");
  EXPECT_EQ(cueOf(folders[1]).toString(), "2222222");

  // The unfinished folder uses up number 3: the next backup must become _4 and not reuse _3.
  QDir(paths::backupFolder()).mkdir(folders[0] + "_3.incompleto");
  m.insert("establecimientos", {{"cue", "3333333"}, {"anexo", "00"}});
  m.closeDb();
  QFile::remove(paths::markerFile());
  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  EXPECT_EQ(cueOf(folders[0] + "_4").toString(), "3333333");
}

// A first start stopped after its conversion was saved leaves its mark in the
// database: the next start makes it again, silently and without a backup.
TEST(FirstRunSetup, UnfinishedFirstStartIsMadeAgainSilently) {
  test::TempInstall m;
  test::putPreviousDatabase("clean.mdb");
  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  // A finished start has to clear its mark. Were it left standing, a marker lost later would look
  // like an unfinished start, and the user's data would be replaced without a backup.
  EXPECT_FALSE(unfinished::marked(m.db()));
  // Mark set, conversion stored and marker gone: together these are the state of a start stopped
  // just before its end.
  unfinished::mark(m.db());
  m.closeDb();
  QFile::remove(paths::markerFile());
  m.messages.clear();

  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  EXPECT_EQ(m.messages.texts(), QStringList{"Validación Correcta de Consistencia de Información"});
  // The three students go beyond the fixed rows and would normally be saved first. The mark tells
  // that they came from the previous database, which is still in place and is converted again.
  EXPECT_TRUE(QDir(paths::backupFolder()).isEmpty());
  EXPECT_EQ(m.db().count("alumnos"), 3);
  EXPECT_FALSE(unfinished::marked(m.db()));
  EXPECT_TRUE(marker::exists());
}
