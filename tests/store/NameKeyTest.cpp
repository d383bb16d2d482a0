#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "platform/Text.h"
#include "store/NameKey.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

// The names in `texts` (a null QString stands for NULL) sorted by the
// Spanish collation alone, and through their folded keys first.
struct TwoOrders {
  QStringList spanish, keyed;
};

TwoOrders sortBoth(Database& db, const QStringList& texts) {
  db.exec("DROP TABLE IF EXISTS temp.names");
  db.exec("CREATE TEMP TABLE names (n TEXT)");
  for (const QString& t : texts) db.exec("INSERT INTO temp.names VALUES (?)", {t.isNull() ? QVariant() : QVariant(t)});
  const auto read = [&](const QString& order) {
    QStringList out;
    for (const QVariantList& r : db.rows("SELECT n, rowid FROM temp.names ORDER BY " + order))
      out.append(r[0].isNull() ? QStringLiteral("<null>") : "[" + r[0].toString() + "]");
    return out;
  };
  return {read("n COLLATE es, rowid"), read(schema::nameKey("n") + ", n COLLATE es, rowid")};
}

QStringList outside(Database& db, const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts)
    if (db.scalar("SELECT (?1 GLOB '*[^ A-Za-z0-9ÁÉÍÓÚáéíóúÜüÑñ''.,-]*')",
                  {t})
            .toBool())
      out.append(t);
  return out;
}

}  // namespace

// Names of every kind a register holds sort through their folded keys
// exactly as the Spanish collation sorts them.
TEST(NameKey, TrickyNamesSortAsTheSpanishCollationSortsThem) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QStringList names = {
      "PEREZ", "PÉREZ", "Perez", "pérez", "PEREZ ", " PEREZ", "PERE", "PEREZA", "PEREZ-GOMEZ", "PEREZ GOMEZ",
      "PEREZGOMEZ", "PEREZ.GOMEZ", "PEREZ,GOMEZ", "PEREZ'GOMEZ", "D'ALESSANDRO", "DALESSANDRO", "D ALESSANDRO",
      "D.ALESSANDRO", "D-ALESSANDRO", "D,ALESSANDRO", "NUÑEZ", "NUNEZ", "NUNEZA", "NUÑO", "NUZ", "NUOZ", "NUNZ",
      "ÑANDU", "ñandu", "NZ", "N", "Ñ", "ñ", "O", "OA", "MULLER", "MÜLLER", "müller", "MUÑOZ", "MUNOZ", "Muñoz",
      "", " ", "  ", QString(), "A", "a", "Á", "á", "AA", "A A", "A-A", "A.A", "A'A", "A,A", "A.", "A'", "A-", "A,",
      "A ", "1A", "A1", "10", "9", "ZÚÑIGA", "zúñiga", "ZUÑIGA", "ZUNIGA", "CHAVEZ", "CIRO", "CZ", "LLANOS", "LUZ",
      "LZ", "ÁLVAREZ", "ALVAREZ", "ALVAREZ ", "ÁLVARES", "ÍÑIGUEZ", "IÑIGUEZ", "INIGUEZ", "ÓSCAR", "ÚRSULA", "ÉRICA",
      "MARÍA JOSÉ", "MARIA JOSE", "MARIA  JOSE", "MARIA-JOSE", "MARÍA", "MARIANA", "MARIA", "PEREZ", "Pérez",
      "O'BRIEN", "OBRIEN", "O BRIEN", "ST. JAMES", "ST JAMES", "STJAMES", "Z", "zz"};
  const TwoOrders o = sortBoth(db, names);
  EXPECT_EQ(o.keyed, o.spanish);
  EXPECT_TRUE(outside(db, names).isEmpty()) << qPrintable(outside(db, names).join("|"));
}

// Random names over the folded alphabet, with repeats and prefixes of one
// another: the keys' order never disagrees with the collation's.
TEST(NameKey, RandomNamesOverTheFoldedAlphabetSortTheSameWay) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QString alphabet = QString::fromUtf8("AaÁáEéÉINnÑñOÓoUuÚüÜZz09 -.,'");
  QRandomGenerator random(20270103);
  QStringList names;
  for (int i = 0; i < 3000; ++i) {
    QString n;
    for (int k = random.bounded(0, 6); k > 0; --k) n += alphabet[random.bounded(int(alphabet.size()))];
    names.append(n);
  }
  const TwoOrders o = sortBoth(db, names);
  ASSERT_EQ(o.keyed.size(), o.spanish.size());
  for (qsizetype i = 0; i < o.keyed.size(); ++i) ASSERT_EQ(o.keyed[i], o.spanish[i]) << "place " << i;
}

// A name with any other character is told, so its list keeps the full sort.
TEST(NameKey, NamesWithOtherCharactersAreTold) {
  test::TempInstall m;
  Database& db = m.setUp();
  // "N~" is the key of Ñ: folded as it is, it would sort among the Ñ.
  const QStringList others = {"N~", "STRAßE", "FRANÇOIS", "ØSTERGAARD", "A!", "A~", "A_B", "A\tB", "A/B", "À", "Ä",
                              QString::fromUtf8("JOSE\u0301"), "A\"B", "A(B)", "A;B", "A*", "A[B]"};
  EXPECT_EQ(outside(db, others), others);
  db.exec("DROP TABLE IF EXISTS temp.t");
  db.exec("CREATE TEMP TABLE t (apellido TEXT, nombres TEXT)");
  db.exec("INSERT INTO temp.t VALUES ('PÉREZ', 'ANA'), ('PEREZ', 'FRANÇOIS'), ('MÜLLER', 'JOSÉ'), (NULL, NULL)");
  QList<bool> told;
  for (const QVariantList& r : db.rows("SELECT coalesce(" + schema::outsideAlphabet("x") + ", 0) FROM temp.t x ORDER BY x.rowid"))
    told.append(r[0].toBool());
  EXPECT_EQ(told, (QList<bool>{false, true, false, false}));
}

// A typed name folded as the search folds it has the key its stored form
// has, for every name the key folds; a folded text with any other
// character has none.
TEST(NameKey, AFoldedNameHasTheKeyOfTheNameItCameFrom) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QString alphabet = QString::fromUtf8("AaÁáEéÉIíÍNnÑñOÓóoUuÚúüÜZz09 -.,'");
  QRandomGenerator random(20270104);
  QStringList names = {"NÚÑEZ", "d'alessandro", "ST. JAMES", "PEREZ-GOMEZ", "A,B", ""};
  for (int i = 0; i < 500; ++i) {
    QString n;
    for (int k = random.bounded(1, 8); k > 0; --k) n += alphabet[random.bounded(int(alphabet.size()))];
    names.append(n);
  }
  for (const QString& n : names)
    ASSERT_EQ(schema::keyOfFolded(text::folded(n)), db.scalar("SELECT " + schema::nameKey("?"), {n}).toString())
        << n.toStdString();
  for (const char* other : {"A~", "A*", "A_B", "A\tB", "Ø", "A[B]"})
    EXPECT_TRUE(schema::keyOfFolded(text::folded(QString::fromUtf8(other))).isNull()) << other;
}
