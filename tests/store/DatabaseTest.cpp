/*
 * Drives the Database class against a real install made by TempInstall: rows go in through the
 * insert helper or plain SQL, then are read back as raw scalars and as Record values, so both the
 * stored form and the reading are checked. Further tests nest transactions, damage the working
 * database on disk and reopen it, and check folder names and stamp parsing on their own. Each
 * database test makes its own install, so no rows pass from one to another.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "establishments/Establishments.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Record.h"
#include "store/WorkingFolder.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(Database, ValuesThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
  test::TempInstall m;
  Database& db = m.setUp();
  // Each map holds a single bad value, so a refusal can only come from that value: a text too
  // long, a number too wide, or a character the code page lacks.
  const QList<QVariantMap> bad = {
      {{"cue", "12345678"}},                // 8 characters in C(7)
      {{"copost", 123456}},                 // N(4)
      {{"descripcio", QString::fromUtf8("ESCUELA Ω")}},  // outside the code page
  };
  for (const QVariantMap& v : bad) EXPECT_THROW(m.insert("establecimientos", v), Error);
  EXPECT_EQ(db.count("establecimientos"), 0);

  // 7.856 has one decimal too many and is rounded to 7.86, not refused like the values above. The
  // leap day checks the date, and fechacerr is left out so that an unset stamp must read as
  // invalid, not as some default moment.
  m.insert("alumnos", {{"cue", "1"}, {"promedio", 7.856}, {"fechanac", QDate(2000, 2, 29)}});
  const auto r = db.first(schema::table("alumnos"), "alumnos");
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->number("promedio"), 7.86);
  EXPECT_EQ(r->date("fechanac"), QDate(2000, 2, 29));
  EXPECT_FALSE(r->stamp("fechacerr").isValid());
}

// A statement over many rows trims a text exactly as the program trims one.
TEST(Database, TrimmedInSqlIsTheProgramsTrim) {
  test::TempInstall m;
  Database& db = m.setUp();
  // The no-break space, tab and carriage return matter most: SQLite's own trim() strips only
  // ordinary spaces, while QString::trimmed() removes these too. Blanks inside a text must stay,
  // as in "Ñ 1 á".
  const QStringList texts = {"123", " 123 ", "\t123\r", QString::fromUtf8("\u00a0123\u00a0"), "", "   ",
                             QString::fromUtf8("Ñ 1 á "), " x", "x "};
  for (const QString& t : texts)
    EXPECT_EQ(db.scalar("SELECT trimmed(?)", {t}).toString(), t.trimmed()) << t.toStdString();
  // A null must stay null; turning it into an empty text would change what IS NULL finds.
  EXPECT_TRUE(db.scalar("SELECT trimmed(NULL) IS NULL").toBool());
}

// Stamps are stored as "yyyy-MM-dd hh:mm:ss" texts, whether inserted or
// updated, and read back as the same calendar value.
TEST(Database, StampsAreStoredAsTheirTextAndReadBack) {
  test::TempInstall m;
  Database& db = m.setUp();
  struct Case {
    QDateTime stamp;
    QString stored;
  };
  // Milliseconds are cut, not rounded: 23:59:59.640 stays 23:59:59, where rounding would carry
  // into the next year. Year 987 is padded to 0987 to keep the fixed width, and the local stamp
  // keeps its clock reading without conversion to UTC.
  const QList<Case> cases = {
      {QDateTime(QDate(2019, 2, 1), QTime(9, 7, 5), Qt::UTC), "2019-02-01 09:07:05"},
      {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 640), Qt::UTC), "1999-12-31 23:59:59"},
      {QDateTime(QDate(987, 6, 5), QTime(4, 3, 2), Qt::UTC), "0987-06-05 04:03:02"},
      {QDateTime(QDate(2020, 2, 29), QTime(0, 0), Qt::LocalTime), "2020-02-29 00:00:00"},
  };
  for (int i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const QString documento = QString::number(i + 1);
    m.insert("alumnos", {{"cue", "1"}, {"documento", documento}, {"fechacerr", c.stamp}});
    // The raw column is read first, so a wrong stored text cannot be hidden by a reader that makes
    // the opposite mistake.
    EXPECT_EQ(db.scalar("SELECT fechacerr FROM alumnos WHERE documento = ?", {documento}).toString(), c.stored);
    const auto r = db.first(schema::table("alumnos"), "alumnos", "documento = ?", {documento});
    ASSERT_TRUE(r);
    // The two are compared as texts because the stored form holds neither milliseconds nor a time
    // zone, so the original QDateTime may differ from the one read back.
    EXPECT_EQ(datetext::dateTime(r->stamp("fechacerr")), datetext::dateTime(c.stamp)) << c.stored.toStdString();
    db.update("alumnos", schema::table("alumnos"), {{"fechaimpr", c.stamp}}, "documento = ?", {documento});
    EXPECT_EQ(db.scalar("SELECT fechaimpr FROM alumnos WHERE documento = ?", {documento}).toString(), c.stored);
  }
}

TEST(Database, StoredKeysAreEnforcedInsideTheirTransaction) {
  test::TempInstall m;
  Database& db = m.setUp();
  m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}});
  {
    // The duplicate must be refused at the insert itself, while the transaction is open. The block
    // then ends without a commit, and the count below sees only the row stored before it.
    Database::Transaction tx(db);
    EXPECT_THROW(m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}}), Error);
  }
  EXPECT_EQ(db.count("carreras"), 1);
  // tipocali's text tag only orders: repeated texts are stored.
  m.insert("tipocali", {{"cue", "1"}, {"codigo", 1}, {"descrip", "APROBADO"}});
  m.insert("tipocali", {{"cue", "1"}, {"codigo", 2}, {"descrip", "APROBADO"}});
  EXPECT_EQ(db.count("tipocali"), 2);
}

TEST(Database, ATransactionInsideAnotherLandsOnlyWithTheOuterOne) {
  test::TempInstall m;
  Database& db = m.setUp();
  // Lists the cue values in rowid order, read through the same connection, so it also sees rows
  // that are not committed yet.
  auto stored = [&db] {
    QStringList out;
    for (const auto& r : db.rows("SELECT cue FROM carreras ORDER BY rowid")) out.append(r[0].toString());
    return out;
  };
  {
    Database::Transaction outer(db);
    m.insert("carreras", {{"cue", "1"}});
    {
      Database::Transaction failed(db);
      m.insert("carreras", {{"cue", "2"}});
    }  // left without commit: only its own row goes
    {
      Database::Transaction inner(db);
      m.insert("carreras", {{"cue", "3"}});
      inner.commit();
    }
    EXPECT_EQ(stored(), (QStringList{"1", "3"}));
  }  // the outer one fails: the inner commit goes with it
  EXPECT_EQ(stored(), QStringList{});
  EXPECT_EQ(db.transactionDepth(), 0);

  {
    Database::Transaction outer(db);
    m.insert("carreras", {{"cue", "4"}});
    // Both transactions share one block, so inner, declared last, is destroyed first. Each has
    // been committed by then, and leaving the block must undo neither.
    Database::Transaction inner(db);
    m.insert("carreras", {{"cue", "5"}});
    inner.commit();
    outer.commit();
  }
  EXPECT_EQ(stored(), (QStringList{"4", "5"}));
}

// A program killed while it wrote its working tables (they have no journal)
// leaves the working database torn; the next start must open and clean it.
TEST(Database, ATornWorkingDatabaseIsMadeAnewAtTheNextStart) {
  // The tear function changes the file's bytes in place; what names the case in a failure.
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> tear;
  };
  const Case cases[] = {
      {"no database at all", [](QByteArray& b) { b = QByteArray(8192, 'x'); }},
      {"its schema page overwritten", [](QByteArray& b) { b.replace(100, 400, QByteArray(400, '\xFF')); }},
      {"cut short in a table's pages", [](QByteArray& b) { b.truncate(b.size() / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempInstall m;
    Database& db = m.setUp();
    m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}});
    db.exec("CREATE TABLE work.wlineas (texto TEXT)");
    // 400 rows of 200 characters make about 80,000 bytes of text, enough to spread the table over
    // many pages, so that halving the file cuts into them.
    for (int i = 0; i < 400; ++i) db.exec("INSERT INTO work.wlineas VALUES (?)", {QString(200, QChar('a' + i % 26))});
    // The connection must be closed before the file is changed, or SQLite could still write its
    // own pages over the damage.
    m.closeDb();
    QFile file(paths::workingDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    c.tear(bytes);
    // Emptying the file first matters for the shortened case: otherwise the old second half would
    // remain after the new bytes.
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.close();

    // Opening must succeed on the damaged file, since the cleaning needs an open connection. The
    // main database has to keep its row, while the working one ends with no tables and can be
    // written again.
    Database again(paths::databaseFile(), paths::workingDatabase());
    cleanWorkingFolder(again);
    EXPECT_EQ(again.count("carreras"), 1);
    EXPECT_EQ(again.scalar("SELECT count(*) FROM work.sqlite_master").toLongLong(), 0);
    again.exec("CREATE TABLE work.wlineas (texto TEXT)");
    again.exec("INSERT INTO work.wlineas VALUES ('b')");
    EXPECT_EQ(again.count("work.wlineas"), 1);
    EXPECT_EQ(again.scalar("PRAGMA work.integrity_check").toString(), "ok");
  }
}

TEST(EstablishmentFolderName, KeysBecomeSevenAndTwoDigits) {
  // The cue is padded to 0000123 and the anexo to 00, which joined give 000012300. Letters, path
  // characters and an empty cue are refused, not padded into a folder name.
  EXPECT_EQ(establishmentFolderName("123", "0"), "000012300");
  EXPECT_EQ(establishmentFolderName("1234567", "12"), "123456712");
  for (const auto& [cue, anexo] : QList<QPair<QString, QString>>{{"12AB", "00"}, {"../x", "00"}, {"1", "1/"}, {"", "00"}})
    EXPECT_THROW(establishmentFolderName(cue, anexo), Error) << cue.toStdString();
}

// Stored stamps are read on a fast path; whatever it takes must read as the
// format parser reads it, and whatever it refuses must still reach that parser.
TEST(Record, StoredStampsReadAsTheirFormatSays) {
  const schema::Field stampField{"fechacerr", schema::Type::T, 8, 0};
  struct Case {
    QString text;
    QDateTime read;
  };
  const auto at = [](int y, int mo, int d, int h, int mi, int s) { return datetext::stamp(QDate(y, mo, d), QTime(h, mi, s)); };
  // Each refused text breaks one rule: 2019 has no 29 February, hours end at 23 and minutes at 59,
  // the separators are fixed, and QDate has no year 0.
  const QList<Case> cases = {
      {"2019-02-01 10:07:05", at(2019, 2, 1, 10, 7, 5)},
      {" 2019-02-01 23:59:59 ", at(2019, 2, 1, 23, 59, 59)},
      {"2020-02-29 00:00:00", at(2020, 2, 29, 0, 0, 0)},
      {"2019-02-01  10:07:05", at(2019, 2, 1, 10, 7, 5)},  // two blanks: not the stored shape, still read
      {"2019-02-29 10:00:00", QDateTime()},
      {"2019-13-01 10:00:00", QDateTime()},
      {"2019-02-01 24:00:00", QDateTime()},
      {"2019-02-01 10:60:00", QDateTime()},
      {"2019-02-01T10:07:05", QDateTime()},
      {"2019/02/01 10:07:05", QDateTime()},
      {"2019-02-01 10:07:0x", QDateTime()},
      {"0000-01-01 00:00:00", QDateTime()},
      {"", QDateTime()},
  };
  for (const Case& c : cases) {
    const QDateTime got = Record::normalise(stampField, c.text).toDateTime();
    EXPECT_EQ(got, c.read) << c.text.toStdString();
    EXPECT_EQ(datetext::parseStamp(c.text), c.read) << c.text.toStdString();
    // Validity is compared apart from the value, so a refused text is not judged by QDateTime
    // equality alone.
    EXPECT_EQ(got.isValid(), c.read.isValid()) << c.text.toStdString();
    if (got.isValid()) {
      // QDateTime equality compares instants, so a local time naming the same instant would pass
      // above; the time spec needs its own check.
      EXPECT_EQ(got.timeSpec(), Qt::UTC) << c.text.toStdString();
    }
  }
}
