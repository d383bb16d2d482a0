#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "exchange/ExchangeFiles.h"
#include "exchange/ExportList.h"
#include "exchange/LineCodec.h"
#include "exchange/SetKind.h"
#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "exchange/SetWriter.h"
#include "store/Database.h"
#include "support/DistinctRow.h"
#include "support/TempInstall.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::fieldRows;
using cal::test::with;
using cal::test::TempInstall;

const QVariantMap kSchool{{"cue", "1234567"}, {"anexo", "01"}};

// One student of program 40 with a grade line in year 1 and one in year 7,
// two printings, and a row in every table the set carries; every field of
// every row holds a value unlike the others'.
void fillEveryField(TempInstall& in) {
  cal::test::DistinctRows rows(in);
  rows.student(kSchool, {{"cerrado", 1}, {"impreso", 0}, {"exportado", 0}});
  rows.put("condicion", with(kSchool, {{"codigo", 2}}));
  rows.put("grillaestable", with(kSchool, {{"codigo", 4}}));
  rows.put("tipocali", with(kSchool, {{"codigo", 5}}));
}

// Written into a set and read by another installation, every field of every
// row lands in its own column of the working tables, and the merge stores it
// in its own field.
TEST(ExchangeRoundTrip, EveryFieldOfEveryRowArrivesInItsOwnColumn) {
  TempInstall source;
  source.setUp();
  fillEveryField(source);
  const QList<qint64> listed = ExportList(source.db()).forPrintingKeys("1234567", "01");
  ASSERT_EQ(listed.size(), 1);
  const QString folder = SetWriter(source.db(), SetKind::forPrinting()).write("1234567", "01", listed);

  TempInstall target;
  target.setUp();
  SetReader reader(target.db());
  reader.prepare();
  ASSERT_TRUE(reader.read(folder, "PIM_").accepted());
  for (const ExchangeFile& f : files()) {
    const QStringList fields = schema::table(f.storedTable).fieldNames();
    const QStringList sent = fieldRows(source.db(), schema::table(f.storedTable), f.storedTable, fields);
    ASSERT_FALSE(sent.isEmpty()) << f.name.toStdString();
    EXPECT_EQ(fieldRows(target.db(), layout(f).table, "work." + f.workTable, fields), sent) << f.name.toStdString();
    // The field-by-field reader, which takes the lines the quick one does
    // not, reads every field the same.
    QFile in(QDir(folder).filePath("PIM_" + f.name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<Record> parsed;
    for (const QByteArray& line : splitLines(in.readAll())) {
      const ReadLine r = readLine(layout(f), line);
      EXPECT_TRUE(r.accepted) << r.reason.toStdString();
      parsed.append(r.row);
    }
    EXPECT_EQ(cal::test::rowTexts(parsed, fields), sent) << f.name.toStdString();
  }
  // The texts shown beside the student come from the document type and the program.
  const Record student = *target.db().first(layout(file("alumnos")).table, "work.walum");
  const Record type = *source.db().first(schema::table("tipodoc"), "tipodoc");
  const Record program = *source.db().first(schema::table("carreras"), "carreras");
  EXPECT_EQ(student.text("destipo"), type.text("descrip"));
  EXPECT_EQ(student.text("descripci1"), program.text("descripci1"));
  EXPECT_EQ(student.text("descripci2"), program.text("descripci2"));

  QList<qint64> all;
  for (const QVariantList& r : target.db().rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
  SetMerge(target.db()).merge(all);
  // What the merge sets itself (stamps of its own, withdrawals and the
  // principal establishment cleared) is left to the merge's own tests.
  const QMap<QString, QStringList> setByMerge{
      {"establecimientos", {"fechbaja", "principal", "fechmodi", "cupon", "fechalta"}},
      {"alumnos", {"exportado", "fechmodi", "fechbaja"}},
      {"carreras", {"fechbaja", "descrip"}},
      {"asignaturas", {"fechbaja"}},
      {"analitico", {"nrotitulo", "fechmodi", "fechbaja"}},
      {"impresiones", {}},
      {"condicion", {"fechalta", "fechmodi", "fechbaja", "elegir"}},
      {"grillaestable", {"fechalta", "fechbaja", "elegir"}},
      {"tipocali", {"fechalta", "fechmodi", "fechbaja", "elegir"}},
      {"tipodoc", {"fechalta", "fechmodi", "fechbaja", "elegir"}},
  };
  for (const ExchangeFile& f : files()) {
    QStringList fields = schema::table(f.storedTable).fieldNames();
    for (const QString& skip : setByMerge.value(f.storedTable)) fields.removeAll(skip);
    const schema::Table& def = schema::table(f.storedTable);
    EXPECT_EQ(fieldRows(target.db(), def, f.storedTable, fields), fieldRows(source.db(), def, f.storedTable, fields))
        << f.name.toStdString();
  }
}

}  // namespace
