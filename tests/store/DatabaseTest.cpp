#include <gtest/gtest.h>

#include "establishments/Establishments.h"
#include "platform/Error.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(Database, ValuesThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QList<QVariantMap> bad = {
      {{"cue", "12345678"}},                // 8 characters in C(7)
      {{"copost", 123456}},                 // N(4)
      {{"descripcio", QString::fromUtf8("ESCUELA Ω")}},  // outside the code page
  };
  for (const QVariantMap& v : bad) EXPECT_THROW(m.insert("establecimientos", v), Error);
  EXPECT_EQ(db.count("establecimientos"), 0);

  m.insert("alumnos", {{"cue", "1"}, {"promedio", 7.856}, {"fechanac", QDate(2000, 2, 29)}});
  const auto r = db.first(schema::table("alumnos"), "alumnos");
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->number("promedio"), 7.86);
  EXPECT_EQ(r->date("fechanac"), QDate(2000, 2, 29));
  EXPECT_FALSE(r->stamp("fechacerr").isValid());
}

TEST(Database, StoredKeysAreEnforcedInsideTheirTransaction) {
  test::TempInstall m;
  Database& db = m.setUp();
  m.insert("carreras", {{"cue", "1"}, {"anexo", "0"}, {"codigo", 1}});
  {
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
    Database::Transaction inner(db);
    m.insert("carreras", {{"cue", "5"}});
    inner.commit();
    outer.commit();
  }
  EXPECT_EQ(stored(), (QStringList{"4", "5"}));
}

TEST(EstablishmentFolderName, KeysBecomeSevenAndTwoDigits) {
  EXPECT_EQ(establishmentFolderName("123", "0"), "000012300");
  EXPECT_EQ(establishmentFolderName("1234567", "12"), "123456712");
  for (const auto& [cue, anexo] : QList<QPair<QString, QString>>{{"12AB", "00"}, {"../x", "00"}, {"1", "1/"}, {"", "00"}})
    EXPECT_THROW(establishmentFolderName(cue, anexo), Error) << cue.toStdString();
}
