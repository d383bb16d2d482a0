#include <gtest/gtest.h>

#include <functional>

#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::at;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// The fixture's set for printing, every transcript of it.
class SetMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExchangeFixture fx(source_);
    folder_ = fx.writePrintSet();
  }

  // Reads the set into the target and merges the students that `tick` keeps.
  void merge(TempInstall& target, const std::function<bool(const QString& doc)>& tick = {}) {
    SetReader reader(target.db());
    reader.prepare();
    ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
    QList<qint64> ticked;
    for (const QVariantList& r : target.db().rows("SELECT rowid, documento FROM work.walum"))
      if (!tick || tick(r[1].toString())) ticked.append(r[0].toLongLong());
    SetMerge(target.db()).merge(ticked);
  }

  static void row(TempInstall& t, const QString& table, QVariantMap values) {
    values.insert("cue", ExchangeFixture::kCue);
    values.insert("anexo", ExchangeFixture::kAnexo);
    t.insert(table, values);
  }

  TempInstall source_;
  QString folder_;
};

TEST_F(SetMergeTest, EachStepWithItsRowPresentAndMissing) {
  struct Case {
    const char* what;
    std::function<void(TempInstall&)> stored;  // rows the receiver holds before
    const char* query;                         // counts 1 after the merge
    qint64 expected;
  };
  const QVariantMap pending{{"apellido", "OTRO NOMBRE"}, {"tipodoc", 1}, {"documento", "123"}, {"carrera", 1},
                            {"exportado", 1}};
  const Case cases[] = {
      {"a transcript present takes the closing state and stops being exported, its names stay",
       [&](TempInstall& t) { row(t, "alumnos", pending); },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND apellido = 'OTRO NOMBRE'"
       " AND cerrado = 1 AND fechacerr = '2023-04-30 14:05:00' AND exportado = 0",
       1},
      {"a transcript printed here stays printed",
       [&](TempInstall& t) {
         QVariantMap v = pending;
         v.insert("impreso", 1);
         v.insert("fechaimpr", at(2024, 1, 2));
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND impreso = 1"
       " AND fechaimpr = '2024-01-02 10:00:00'",
       1},
      {"a stored document with one more digit is another student's",
       [&](TempInstall& t) {
         QVariantMap v = pending;
         v.insert("documento", "12345");
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '12345' AND exportado = 1", 1},
      {"the student of the file arrives beside it",
       [&](TempInstall& t) {
         QVariantMap v = pending;
         v.insert("documento", "12345");
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '1234' AND apellido = 'GÓMEZ'", 1},
      {"a printing annulled here stays annulled and its pages stay printed",
       [&](TempInstall& t) {
         row(t, "impresiones", {{"tipodoc", 1}, {"documento", "123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"anulado", 1}, {"anuladofec", at(2024, 2, 2)}, {"observacio", "MANCHADA"},
                                {"imprepag2", 1}, {"carrera", 1}});
       },
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND anulado = 1 AND observacio = 'MANCHADA'"
       " AND imprepag1 = 1 AND imprepag2 = 1 AND impresofec = '2023-05-03 00:30:00'",
       1},
      {"a printing stored with blanks around its document is updated, not doubled",
       [&](TempInstall& t) {
         row(t, "impresiones", {{"tipodoc", 1}, {"documento", " 123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"carrera", 1}});
       },
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND imprepag1 = 1", 1},
      {"a stored establishment keeps its names and flags",
       [&](TempInstall& t) { row(t, "establecimientos", {{"descripcio", "PROPIA"}, {"principal", 1}, {"cupon", 1}}); },
       "SELECT count(*) FROM establecimientos WHERE descripcio = 'PROPIA' AND principal = 1 AND cupon = 1", 1},
      {"a catalogue code already stored keeps its text",
       [&](TempInstall& t) { row(t, "condicion", {{"codigo", 2}, {"descrip", "PROPIO"}}); },
       "SELECT count(*) FROM condicion WHERE codigo = 2 AND descrip = 'PROPIO'", 1},
      {"an imported default entry does not make a second default",
       [&](TempInstall& t) { row(t, "condicion", {{"codigo", 9}, {"descrip", "PROPIO"}, {"elegir", 1}}); },
       "SELECT count(*) FROM condicion WHERE elegir = 1 AND codigo = 9", 1},
      {"and is the default where none is stored", [](TempInstall&) {},
       "SELECT count(*) FROM condicion WHERE elegir = 1 AND codigo = 1", 1},
      {"a program stored keeps its texts",
       [&](TempInstall& t) { row(t, "carreras", {{"codigo", 1}, {"descripci1", "PROPIA"}}); },
       "SELECT count(*) FROM carreras WHERE codigo = 1 AND descripci1 = 'PROPIA'", 1},
      {"a grade stored is not updated",
       [&](TempInstall& t) {
         row(t, "analitico", {{"tipodoc", 1}, {"documento", "123"}, {"ano", 1}, {"carrera", 1}, {"asigna", 1},
                              {"califica", 4}});
       },
       "SELECT count(*) FROM analitico WHERE documento = '123' AND carrera = 1 AND asigna = 1 AND califica = 4", 1},
  };
  for (const Case& c : cases) {
    TempInstall target;
    target.setUp();
    c.stored(target);
    merge(target);
    EXPECT_EQ(target.db().scalar(c.query).toLongLong(), c.expected) << c.what;
  }
}

TEST_F(SetMergeTest, TheSameSetTwiceInsertsNothingTheSecondTime) {
  TempInstall target;
  target.setUp();
  merge(target);
  QMap<QString, qint64> first;
  for (const ExchangeFile& f : files()) first[f.storedTable] = target.db().count(f.storedTable);
  merge(target);
  for (const ExchangeFile& f : files()) EXPECT_EQ(target.db().count(f.storedTable), first[f.storedTable]) << f.name.toStdString();
  EXPECT_EQ(first["alumnos"], 3);
  EXPECT_EQ(first["analitico"], 4);
  EXPECT_EQ(first["impresiones"], 2);
}

TEST_F(SetMergeTest, OnlyTheTickedStudentsArriveWithTheirLinesAndPrintings) {
  TempInstall target;
  target.setUp();
  merge(target, [](const QString& doc) { return doc == "1234"; });
  EXPECT_EQ(target.db().count("alumnos"), 1);
  EXPECT_EQ(target.db().count("analitico"), 1);
  EXPECT_EQ(target.db().count("impresiones"), 0);
  EXPECT_EQ(target.db().count("carreras"), 2);
}

TEST_F(SetMergeTest, AFailureLeavesTheStoredTablesAsTheyWere) {
  TempInstall target;
  target.setUp();
  // Two stored records of one paper form: the set's title number would give
  // them the same key.
  for (int title : {1, 2})
    row(target, "impresiones", {{"tipodoc", 1}, {"documento", "123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"nrotitulo", title}, {"carrera", 1}});
  SetReader reader(target.db());
  reader.prepare();
  reader.read(folder_, "PIM_");
  QList<qint64> all;
  for (const QVariantList& r : target.db().rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
  EXPECT_THROW(SetMerge(target.db()).merge(all), Error);
  EXPECT_EQ(target.db().count("alumnos"), 0);
  EXPECT_EQ(target.db().count("establecimientos"), 0);
  EXPECT_EQ(target.db().count("impresiones", "nrotitulo IN (1, 2)"), 2);
  EXPECT_EQ(target.db().count("work.walum"), 3);
}

}  // namespace
