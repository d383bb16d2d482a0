#include <gtest/gtest.h>

#include "backup/IndexRebuild.h"
#include "exchange/ExcelExport.h"
#include "store/Database.h"
#include "conversion/Upgrades.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

QStringList surnames(const QList<Record>& rows) {
  QStringList out;
  for (const Record& r : rows) out.append(r.text("apellido") + " " + r.text("nombres"));
  return out;
}

// The documents as an older database or a copied row may hold them, with
// blanks around them past the store's own trimming: each compared place
// meets the same person's rows whatever blanks either side has.
TEST(ExportList, DocumentsWithBlanksAtTheirEndsMeetTheSamePersonsRows) {
  struct Case {
    const char* name;
    const char* header;    // the stored document of "123"'s transcript in program 1
    const char* printing;  // the stored document of its printing in force
  };
  for (const Case& c : {Case{"as typed", "123", "123"}, Case{"header with a blank before", " 123", "123"},
                        Case{"printing with blanks around", "123", "  123  "},
                        Case{"both with blanks", " 123 ", "123  "}}) {
    SCOPED_TRACE(c.name);
    TempInstall install;
    ExchangeFixture fx(install);
    Database& db = install.db();
    db.exec("UPDATE alumnos SET documento = ? WHERE documento = '123' AND carrera = 1", {c.header});
    db.exec("UPDATE impresiones SET documento = ? WHERE papelnumer = 6", {c.printing});
    // A longer number is someone else.
    install.insert("impresiones", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"tipodoc", 1}, {"documento", "1234"},
                                   {"papelserie", 2016}, {"papelnumer", 9}, {"cod_copia", 1}, {"carrera", 2}});
    ExportList list(db);
    const QList<Record> authority = list.forAuthority(fx.kCue, fx.kAnexo, 2016);
    ASSERT_EQ(authority.size(), 1);
    EXPECT_EQ(authority[0].text("documento").trimmed(), "123");
    EXPECT_EQ(authority[0].integer("carrera"), 1);

    const QList<QVariantList> sheet = db.rows(ExcelExport::studentsSql(), {fx.kCue, fx.kAnexo});
    QStringList forms;
    for (const QVariantList& r : sheet) forms.append(r[5].toString().trimmed() + "/" + r[24].toString());
    EXPECT_EQ(forms, (QStringList{"1234/0", "123/6", "123/0"}));

    // Marking: the ticked transcript's every row, blanks aside, and no other,
    // whichever of its two rows (a second title number) is the ticked one.
    install.insert("alumnos", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"apellido", "PÉREZ"}, {"tipodoc", 1},
                               {"documento", "123"}, {"carrera", 1}, {"nrotitulo", 2}, {"cerrado", 1}});
    const QList<qint64> pending = list.forPrintingKeys(fx.kCue, fx.kAnexo);
    const QList<Record> shown = list.rows(pending);
    QList<qint64> persons;
    for (int i = 0; i < shown.size(); ++i)
      if (shown[i].text("documento").trimmed() == "123" && shown[i].integer("carrera") == 1) persons.append(pending[i]);
    ASSERT_EQ(persons.size(), 2);
    for (qint64 ticked : persons) {
      db.exec("UPDATE alumnos SET exportado = 0");
      list.markExported({ticked});
      EXPECT_EQ(db.count("alumnos", "exportado = 1"), 2);
      EXPECT_EQ(db.count("alumnos", "exportado = 1 AND trim(documento) = '123' AND carrera = 1"), 2);
    }
  }
}

TEST(ExportList, MarkingTakesEveryTickedTranscriptAtOnce) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExportList list(install.db());
  list.markExported(list.forPrintingKeys(fx.kCue, fx.kAnexo));
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 3);
  EXPECT_TRUE(list.forPrinting(fx.kCue, fx.kAnexo).isEmpty());
  list.markExported({});
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 3);
}

// Each comparison of documents is written as the look-up's expression, so the
// planner walks the look-up rather than every printing of the establishment.
TEST(ExportList, DocumentComparisonsWalkTheLookUps) {
  TempInstall install;
  ExchangeFixture fx(install);
  for (const QString& sql : {ExcelExport::studentsSql(), ExcelExport::linesSql()}) {
    QStringList plan;
    for (const QVariantList& r : install.db().rows("EXPLAIN QUERY PLAN " + sql, {fx.kCue, fx.kAnexo}))
      plan.append(r.last().toString());
    EXPECT_TRUE(plan.join('\n').contains("impresiones_documento")) << plan.join('\n').toStdString();
  }
}

// A database made before the look-ups gets them at its start; a restore's
// rebuilding of a table's indexes makes them again.
TEST(ExportList, TheLookUpsAreMadeForOlderDatabasesAndSurviveARestore) {
  TempInstall install;
  install.setUp();
  Database& db = install.db();
  const auto lookups = [&] {
    return db.scalar("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND"
                     " name LIKE '%documento' ORDER BY name)")
        .toString();
  };
  const QString all = "alumnos_documento impresiones_documento";
  EXPECT_EQ(lookups(), all);
  for (const char* t : {"alumnos", "impresiones"})
    db.exec(QString("DROP INDEX \"%1_documento\"").arg(t));
  applyUpgradeSteps(db);
  EXPECT_EQ(lookups(), all);
  {
    backup::IndexRebuild rebuilding(db, schema::table("impresiones"));
    EXPECT_EQ(lookups(), "alumnos_documento");
    rebuilding.rebuild();
  }
  EXPECT_EQ(lookups(), all);

  // So do the look-ups of the names and days the lists walk.
  const auto indexes = [&] {
    return db.scalar("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND"
                     " tbl_name = 'alumnos' ORDER BY name)")
        .toString();
  };
  const QString every = indexes();
  for (const char* name : {"nombre", "otrasletras", "cierre", "impresion", "pendiente", "porexportar"}) {
    EXPECT_TRUE(every.contains(QString("alumnos_") + name)) << every.toStdString();
    db.exec(QString("DROP INDEX \"alumnos_%1\"").arg(name));
  }
  applyUpgradeSteps(db);
  EXPECT_EQ(indexes(), every);
  {
    backup::IndexRebuild rebuilding(db, schema::table("alumnos"));
    rebuilding.rebuild();
  }
  EXPECT_EQ(indexes(), every);
}

// Surnames, then names, in Spanish order: an accent beside its plain letter,
// Ñ after N, capitals beside small letters; ties keep the stored order.
TEST(ExportList, ListsBySurnameAndNamesSortInSpanishOrder) {
  TempInstall install;
  ExchangeFixture fx(install);
  Database& db = install.db();
  db.exec("DELETE FROM alumnos");
  const QStringList stored{"TORRES|ANA", "ÁLVAREZ|JUAN", "BENÍTEZ SILVA|ROSA", "BENÍTEZ ÁLVAREZ|EVA",
                           "MUÑOZ|LUIS", "MUNOZ|LUIS", "MURO|LUIS", "álvarez|ÉRICA", "ALVAREZ|ELSA", "ZAPATA|ÑANDÚ",
                           "ZAPATA|NORA", "ZAPATA|OSCAR"};
  int doc = 100;
  for (const QString& s : stored)
    install.insert("alumnos", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"apellido", s.section('|', 0, 0)},
                               {"nombres", s.section('|', 1)}, {"tipodoc", 1}, {"documento", QString::number(doc++)},
                               {"carrera", 1}, {"cerrado", 1}});
  // The plain letter before its accented one, then letter case aside.
  const QStringList expected{"ALVAREZ ELSA", "álvarez ÉRICA", "ÁLVAREZ JUAN", "BENÍTEZ ÁLVAREZ EVA",
                             "BENÍTEZ SILVA ROSA", "MUNOZ LUIS", "MUÑOZ LUIS", "MURO LUIS",
                             "TORRES ANA", "ZAPATA NORA", "ZAPATA ÑANDÚ", "ZAPATA OSCAR"};
  ExportList list(db);
  EXPECT_EQ(surnames(list.forPrinting(fx.kCue, fx.kAnexo)), expected);
  EXPECT_EQ(surnames(list.every(fx.kCue, fx.kAnexo)), expected);
  QStringList sheet;
  for (const QVariantList& r : db.rows(ExcelExport::studentsSql(), {fx.kCue, fx.kAnexo}))
    sheet.append(r[2].toString() + " " + r[3].toString());
  EXPECT_EQ(sheet, expected);
}

// The lists by name hold the same rows in the same order as the Spanish sort
// of every row in SQL, whatever the names: accents, ü, ñ, letter case,
// blanks, punctuation, characters of other languages, none at all, the same
// name twice (stored order), and only transcripts with their document type
// and program.
TEST(ExportList, ListsByNameEqualTheSpanishSortOfEveryRow) {
  TempInstall install;
  ExchangeFixture fx(install);
  Database& db = install.db();
  const QList<QVariantList> names = {
      {"PÉREZ", "ANA"},   {"PEREZ", "ANA"},     {"Perez", "ana"},     {"PEREZ", "ANA"},   {"PEREZ ", "ANA"},
      {" PEREZ", "ANA"},  {"PEREZ-GOMEZ", "EVA"}, {"PEREZ GOMEZ", "EVA"}, {"D'ALESSANDRO", "LUIS"},
      {"DALESSANDRO", "LUIS"}, {"NUÑEZ", "JOSÉ"}, {"NUNEZ", "JOSE"},   {"MÜLLER", "ANA"},  {"MULLER", "ANA"},
      {"FRANÇOIS", "ANA"}, {"STRAßE", "ANA"},   {"", "ANA"},          {QVariant(), "ANA"}, {"ZÚÑIGA", QVariant()},
      {"ZUNIGA", ""},     {"zúñiga", "ángel"},  {"ÑANDÚ", "ANA"},     {"NZ", "ANA"},      {"O", "ANA"}};
  int doc = 500;
  for (const QVariantList& n : names)
    for (const int cerrado : {1, 0})
      install.insert("alumnos", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"apellido", n[0]}, {"nombres", n[1]},
                                 {"tipodoc", 1}, {"documento", QString::number(doc++)}, {"carrera", 1},
                                 {"cerrado", cerrado}, {"impreso", 0}, {"exportado", 0}});
  install.insert("alumnos", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"apellido", "AAA"}, {"tipodoc", 77},
                             {"documento", "1"}, {"carrera", 1}, {"cerrado", 1}});
  const auto sorted = [&](const QString& where) {
    QList<qint64> out;
    for (const QVariantList& r :
         db.rows("SELECT a.rowid FROM alumnos a JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND "
                 "t.codigo = a.tipodoc JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
                 "WHERE a.cue = ? AND a.anexo = ? AND " + where +
                     " ORDER BY a.apellido COLLATE es, a.nombres COLLATE es, a.rowid",
                 {fx.kCue, fx.kAnexo}))
      out.append(r[0].toLongLong());
    return out;
  };
  ExportList list(db);
  EXPECT_EQ(list.forPrintingKeys(fx.kCue, fx.kAnexo), sorted("a.cerrado = 1 AND a.impreso = 0 AND a.exportado = 0"));
  EXPECT_EQ(list.everyKeys(fx.kCue, fx.kAnexo), sorted("1 = 1"));
  EXPECT_GE(list.everyKeys(fx.kCue, fx.kAnexo).size(), 2 * names.size());
}

}  // namespace
