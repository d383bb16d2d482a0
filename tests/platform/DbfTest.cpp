#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/Dbf.h"
#include "platform/Error.h"
#include "support/Python.h"

using namespace cal;

namespace {

dbf::Table sample() {
  dbf::Table t;
  t.fields = {{"cue", 'C', 7, 0}, {"promedio", 'N', 5, 2}, {"carrera", 'N', 10, 0},
              {"fechanac", 'D', 8, 0}, {"fechalta", 'T', 8, 0}};
  t.records.append({QString("PEÑA º"), 7.85, qint64(12), QDate(1985, 3, 14), QDateTime(QDate(2009, 2, 20), QTime(10, 30, 5))});
  t.records.append({QString(), 0.0, qint64(0), QVariant(QMetaType::fromType<QDate>()), QVariant(QMetaType::fromType<QDateTime>())});
  return t;
}

}  // namespace

TEST(Dbf, OurFilesReadBackWithAnIndependentReader) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  const QString out = test::python(
      "import dbfread,sys\n"
      "t=dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
      "print([(f.name,f.type,f.length,f.decimal_count) for f in t.fields])\n"
      "for r in t: print(list(r.values()))",
      {path});
  const QStringList lines = out.split('\n');
  ASSERT_EQ(lines.size(), 3) << out.toStdString();
  EXPECT_EQ(lines[0], "[('CUE', 'C', 7, 0), ('PROMEDIO', 'N', 5, 2), ('CARRERA', 'N', 10, 0), ('FECHANAC', 'D', 8, 0), "
                      "('FECHALTA', 'T', 8, 0)]");
  EXPECT_EQ(lines[1], "['PEÑA º', 7.85, 12, datetime.date(1985, 3, 14), datetime.datetime(2009, 2, 20, 10, 30, 5)]");
  EXPECT_EQ(lines[2], "['', 0.0, 0, None, None]");
}

TEST(Dbf, RoundTripKeepsValuesAndEmptyDates) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  const dbf::Table back = dbf::read(path);
  ASSERT_EQ(back.records.size(), 2);
  EXPECT_EQ(back.records[0][0].toString(), "PEÑA º");
  EXPECT_DOUBLE_EQ(back.records[0][1].toDouble(), 7.85);
  EXPECT_EQ(back.records[0][4].toDateTime(), QDateTime(QDate(2009, 2, 20), QTime(10, 30, 5)));
  EXPECT_FALSE(back.records[1][3].toDate().isValid());
  EXPECT_FALSE(back.records[1][4].toDateTime().isValid());
}

TEST(Dbf, DamagedFileIsAClearError) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(f.size() - 30);
  f.close();
  try {
    dbf::read(path);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("dañado"));
  }
  EXPECT_THROW(dbf::read(dir.filePath("missing.dbf")), Error);
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
  EXPECT_EQ(cp1252::decode("\x80\xD1\xBA"), QString::fromUtf8("€Ñº"));
  EXPECT_TRUE(cp1252::representable(QString::fromUtf8("Séptimo Año €")));
  EXPECT_FALSE(cp1252::representable(QString::fromUtf8("Ω")));
}
