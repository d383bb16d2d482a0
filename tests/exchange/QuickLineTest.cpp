#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "exchange/LineCodec.h"
#include "exchange/QuickLine.h"
#include "platform/Cp1252.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// The rows of a working table as SQL literals, so that a number stored as
// text, a real stored as a whole number or an empty text stored as NULL shows.
QStringList literals(Database& db, const QString& table, const schema::Table& def) {
  QStringList cols;
  for (const schema::Field& f : def.fields) cols.append("quote(\"" + f.name + "\")");
  QStringList out;
  for (const QVariantList& r : db.rows("SELECT " + cols.join(" || '|' || ") + " FROM work." + table + " ORDER BY rowid"))
    out.append(r[0].toString());
  return out;
}

QByteArray withControl(QByteArray line, qint64 control) {
  line.replace(line.size() - 10, 10, QByteArray::number(control).rightJustified(10, ' '));
  return line;
}

// Every line the quick reader takes, it takes as the field-by-field reader
// does: the same acceptance and the very stored values. The lines are the
// writer's own and copies with a few bytes changed (digits, blanks, signs,
// points, tabs, no-break spaces, line ends, NULs, letters beyond ASCII), each kept
// with its old sum, with the sum 0, and with its new right sum.
TEST(QuickLine, TakesALineOnlyAsTheFieldReaderWould) {
  TempInstall source;
  const QString folder = ExchangeFixture(source).writePrintSet();
  TempInstall target;
  Database& db = target.setUp();
  QRandomGenerator random(20261227);
  const QByteArray pool = QByteArray("0123456789 -.\t\xA0\r\x81\xD1" "A/") + '\0';
  for (const ExchangeFile& f : files()) {
    const Layout& l = layout(f);
    QFile in(QDir(folder).filePath("PIM_" + f.name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QList<QByteArray> written = splitLines(in.readAll());
    db.dropTable("work.quick");
    db.dropTable("work.fields");
    db.createTable(l.table, "quick", "work");
    db.createTable(l.table, "fields", "work");
    BulkInsert quick(db, "work.quick", l.table), fields(db, "work.fields", l.table);
    QuickLine reader(l);
    qint64 taken = 0;
    for (const QByteArray& line : written) {
      QList<QByteArray> variants{line};
      for (int m = 0; m < 200; ++m) {
        QByteArray changed = line;
        for (int k = 1 + random.bounded(3); k > 0; --k)
          changed[random.bounded(l.length - 10)] = pool[random.bounded(int(pool.size()))];
        variants.append(changed);
        variants.append(withControl(changed, 0));
        const ReadLine unchecked = readLine(l, withControl(changed, 0));
        if (unchecked.accepted) variants.append(withControl(changed, controlSum(l, unchecked.row)));
      }
      for (const QByteArray& v : variants) {
        const bool quickly = reader.add(v, quick);
        if (v == line) {
          EXPECT_TRUE(quickly) << "a written line of " << f.name.toStdString();
        }
        if (!quickly) continue;
        ++taken;
        const ReadLine r = readLine(l, v);
        ASSERT_TRUE(r.accepted) << v.toStdString() << " " << r.reason.toStdString();
        ASSERT_TRUE(establishmentKeyProblem(r.row.text("cue"), r.row.text("anexo")).isEmpty()) << v.toStdString();
        fields.add(r.row);
      }
    }
    EXPECT_EQ(literals(db, "quick", l.table), literals(db, "fields", l.table)) << f.name.toStdString();
    // Changed lines too, not only the written ones, went the quick way.
    if (!written.isEmpty()) {
      EXPECT_GT(taken, written.size()) << f.name.toStdString();
    }
  }
}

// Values at the edges of their fields, as the writer writes them: every such
// line is taken the quick way, with the stored values and the sum of the
// field-by-field reader.
TEST(QuickLine, TakesTheWritersEdgeValuesAsTheFieldReaderDoes) {
  TempInstall target;
  Database& db = target.setUp();
  const Layout& l = layout(file("alumnos"));
  struct Case {
    const char* field;
    QVariant value;
  };
  const Case cases[] = {
      {"fechacerr", QDateTime(QDate(2023, 4, 30), QTime(0, 0))},
      {"fechacerr", QDateTime(QDate(2023, 4, 30), QTime(11, 59, 59))},
      {"fechacerr", QDateTime(QDate(2023, 4, 30), QTime(12, 0))},
      {"fechacerr", QDateTime(QDate(2023, 4, 30), QTime(12, 30, 1))},
      {"fechacerr", QDateTime(QDate(1000, 1, 1), QTime(23, 59, 59))},
      {"fechacerr", QVariant()},
      {"fechanac", QDate(9999, 12, 31)},
      {"fechanac", QDate(2000, 2, 29)},
      {"fechanac", QVariant()},
      {"promedio", -0.5},
      {"promedio", 0.05},
      {"promedio", 99.99},
      {"promedio", 0},
      {"promedio", 10},
      {"carrera", qint64(-123456789)},
      {"carrera", qint64(9999999999)},
      {"tipodoc", 0},
      {"apellido", QString::fromUtf8("ÑANDÚ º \"A\"")},
      {"apellido", QString(25, u'Z')},
      {"apellido", QString::fromUtf8("PÉREZ\u00a0")},
      {"observacio", cp1252::decode(QByteArray("\x81\x8d\x8f\x90\x9d", 5))},
      {"anexo", "00"},
  };
  db.createTable(l.table, "quick", "work");
  db.createTable(l.table, "fields", "work");
  BulkInsert quick(db, "work.quick", l.table), fields(db, "work.fields", l.table);
  QuickLine reader(l);
  for (const Case& c : cases) {
    Record r(l.table);
    r.set("cue", "0123456");
    r.set("anexo", "01");
    r.set(c.field, c.value);
    const QByteArray line = writeLine(l, r).chopped(2);
    ASSERT_TRUE(reader.add(line, quick)) << c.field << " " << c.value.toString().toStdString();
    const ReadLine back = readLine(l, line);
    ASSERT_TRUE(back.accepted) << back.reason.toStdString();
    fields.add(back.row);
  }
  EXPECT_EQ(literals(db, "quick", l.table), literals(db, "fields", l.table));
}

}  // namespace
