/*
 * Pins the value rules of the conversion one at a time, then runs TranscriptConversion and
 * CatalogueConversion on tables built in memory. In those runs a lambda over a hash answers
 * PreviousTables when it asks for a table by name, and the conversion writes into the Database of
 * a fresh TempInstall. The tests then compare whole tables in rowid order, so the order in which
 * rows are stored is checked along with their values. The catalogue test also runs the fix-ups,
 * which must come second because they work on the rows already stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "conversion/CatalogueConversion.h"
#include "conversion/ConversionRules.h"
#include "conversion/PreviousFixture.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"
#include "conversion/TranscriptConversion.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(ConversionRules, ValueRules) {
  using namespace conversion;
  // Dots and blanks go first, then zeros fill the left up to seven characters: " 1.234.56 " leaves
  // 123456 and becomes 0123456.
  EXPECT_EQ(cueKey(" 1.234.56 "), "0123456");
  EXPECT_EQ(cueKey("1234567"), "1234567");
  EXPECT_EQ(anexoKey("1"), "01");
  EXPECT_EQ(anexoKey(" 0"), "00");
  EXPECT_EQ(documentNumber(" 22.333.444 "), "22333444");

  // The number a text begins with counts, with comma and point alike as decimal sign, so "7.5 pts"
  // gives 7.5 and "9," gives 9. A text that begins with a letter, or is empty, gives 0 and no
  // error.
  const QList<QPair<QString, double>> decimals = {{"7,85", 7.85},   {"8,5", 8.5}, {" 10 ", 10}, {"", 0},
                                                  {"7.5 pts", 7.5}, {"A7", 0},    {"9,", 9}};
  for (const auto& [text, value] : decimals) EXPECT_DOUBLE_EQ(decimalText(text), value) << text.toStdString();
  const QList<QPair<QString, qint64>> numbers = {{" 7", 7}, {"03", 3}, {"2007 ", 2007}, {"DIC", 0}, {"12AB", 12}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(numberText(text), value) << text.toStdString();

  // The small "ó" is character 243, above the last one kept, so it is dropped, while the capital
  // "Ó" at 211 stays in the next line. The comma and the inner blanks pass although their codes
  // lie below that of "0".
  EXPECT_EQ(observation("Aprobó, con 8/10"), "Aprob, con 810");
  EXPECT_EQ(observation(" APROBÓ CON DISTINCIÓN "), "APROBÓ CON DISTINCIÓN");
  // 47 "/" and 219 "Û" fall outside, 48 "0" and 218 "Ú" inside; a tab is no blank.
  EXPECT_EQ(observation("/0ÚÛ\ta-b"), "0Úab");

  // NUEVO is found anywhere in the text, even inside RENUEVOS, but only in capitals: "Pasaporte
  // nuevo" comes back as it was.
  EXPECT_EQ(catalogueText("DOC. NUEVO"), "OTRO");
  EXPECT_EQ(catalogueText("RENUEVOS"), "OTRO");
  EXPECT_EQ(catalogueText("Pasaporte nuevo"), "Pasaporte nuevo");
  EXPECT_EQ(titleType(" TÍTULO DE PROFESOR/A"), 1);
  EXPECT_EQ(titleType("TITULO TECNICO"), 2);
  EXPECT_EQ(titleType(""), 2);

  // An old province code is a position in this list, counted from 1: 1 gives 2, 3 gives 14 and 24
  // gives the last, 30. A code without a position, such as 0 or 25, comes back unchanged.
  const QList<qint64> seeded = {2,  6,  14, 82, 18, 22, 94, 10, 70, 86, 54, 58,
                                42, 90, 66, 38, 74, 50, 78, 34, 46, 62, 26, 30};
  const QList<QPair<qint64, qint64>> provinces = {{1, 2}, {3, 14}, {24, 30}, {0, 0}, {25, 25}};
  for (const auto& [old, now] : provinces) EXPECT_EQ(province(old, seeded), now) << old;
}

// A code or count that the previous database keeps as a real number keeps its
// whole part; one beyond every whole number is refused naming its column, not
// turned into some number by an undefined cast (found by fuzzing the rules).
TEST(ConversionRules, RealNumbersForWholeColumns) {
  auto index = std::make_shared<QHash<QString, int>>();
  // The index holds the name in capitals while the reads below ask in small letters, so the
  // look-up of a column must not depend on case.
  index->insert("COD_CARRERA", 0);
  // The cut goes towards zero, not down: -2.5 gives -2. 9.0e18 is still accepted, the largest
  // qint64 being about 9.22e18.
  const QList<QPair<double, qint64>> whole = {{3.7, 3}, {-2.5, -2}, {0.0, 0}, {9.0e18, qint64(9.0e18)}};
  for (const auto& [real, number] : whole)
    EXPECT_EQ(PreviousRow(index, {real}).number("cod_carrera"), number) << real;
  // -9.3e18 lies just under the lowest qint64. NaN is false in every ordered comparison, so a
  // check that only asked whether the value is too small or too large would let it through.
  for (double wrong : {1e300, -9.3e18, std::numeric_limits<double>::infinity(), std::nan("")}) {
    try {
      PreviousRow(index, {wrong}).number("cod_carrera");
      // ADD_FAILURE notes the failure and goes on, so the remaining values are still tried.
      ADD_FAILURE() << "taken: " << wrong;
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().contains("cod_carrera")) << e.message().toStdString();
    }
  }
}

namespace {

// Lays the values of each map out in the order of columns. A column the map lacks gets an invalid
// QVariant, so a test names just the fields it needs; a key that is not among the columns is
// dropped without notice.
OdbcResult fakeTable(const QStringList& columns, const QList<QVariantMap>& rows) {
  OdbcResult r{columns, {}};
  for (const QVariantMap& row : rows) {
    QVariantList values;
    for (const QString& c : columns) values.append(row.value(c));
    r.rows.append(values);
  }
  return r;
}

}  // namespace

// Grade texts find their grade type and lines and printing records their
// student only by whole values, never by a beginning.
TEST(ConversionRules, WholeGradeTextsAndWholeDocumentNumbers) {
  test::TempInstall m;
  Database& db = m.setUp();
  const QVariantMap student = {{"CUE", "1"},       {"CUE_ANEXO", "0"}, {"TIPODOCUMENTO", 1},
                               {"COD_CARRERA", 1}, {"NROTITULO", 0},   {"AÑO", 1}};
  // Takes the row by value, so the shared student map stays as it is from one row to the next.
  auto with = [&](QVariantMap row, std::initializer_list<std::pair<const QString, QVariant>> more) {
    for (const auto& [k, v] : more) row.insert(k, v);
    return row;
  };
  QHash<QString, OdbcResult> previous;
  previous["alumnos"] = fakeTable(TranscriptConversion::studentColumns(),
                                  {with(student, {{"NRODOCUMENTO", "22.333.444"}, {"ABM", "A"}})});
  // The first line's document becomes 2233344, which is a beginning of the student's 22333444.
  // Compared whole it has no student, and the line must not reach analitico.
  previous["analitico"] =
      fakeTable({"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "AÑO", "COD_CARRERA", "COD_ASIGNATURA",
                 "CALIFFINAL", "COD_CONDICION", "MESASIGNATURA", "AÑOASIGNATURA", "COD_ESTABLECIMIENTO", "NROTITULO"},
                {with(student, {{"NRODOCUMENTO", "2.233.344"}, {"COD_ASIGNATURA", 1}, {"CALIFFINAL", "APROBADO"}}),
                 with(student, {{"NRODOCUMENTO", "22.333.444"}, {"COD_ASIGNATURA", 1}, {"CALIFFINAL", "A"}}),
                 with(student, {{"NRODOCUMENTO", "22.333.444"}, {"COD_ASIGNATURA", 2}, {"CALIFFINAL", ""}}),
                 with(student, {{"NRODOCUMENTO", "22.333.444"}, {"COD_ASIGNATURA", 3}, {"CALIFFINAL", " APROBADO "}}),
                 with(student, {{"NRODOCUMENTO", "22.333.444"}, {"COD_ASIGNATURA", 4}, {"CALIFFINAL", "OTRO"}})});
  previous["impresiones"] =
      fakeTable({"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "NROTITULO", "IMPRESO", "IMPRESOFECHA",
                 "PAPELSERIE", "PAPELNUMERO", "IMPREPAG1", "IMPREPAG2", "IMPREPAG3", "IMPREPAG4", "COD_COPIA",
                 "ANULADO", "ANULADOFECHA", "OBSERVACIONES"},
                {with(student, {{"NRODOCUMENTO", "2.233.344"}}), with(student, {{"NRODOCUMENTO", "22.333.444"}})});
  // The conversion may ask for a name in any case, as the hash is keyed in small letters. The
  // lambda holds previous by reference, so the hash has to outlive tables; a name it lacks gives
  // an empty result.
  PreviousTables tables([&](const QString& name) { return previous.value(name.toLower()); });
  const Progress progress = [](const QString&) {};

  TranscriptConversion(tables, db, progress).run();

  // The last field is the code from tipocali. "A" gets its own code 3 and not the 2 of APROBADO,
  // which merely begins with it; the empty text gives 0, and " APROBADO " is trimmed before it is
  // matched.
  EXPECT_EQ(test::dump(db, "SELECT documento, asigna, califica2 FROM analitico ORDER BY rowid"),
            QStringList({"22333444|1|3", "22333444|2|0", "22333444|3|2", "22333444|4|1"}));
  EXPECT_EQ(test::dump(db, "SELECT codigo, descrip FROM tipocali ORDER BY rowid"),
            QStringList({"1|OTRO", "2|APROBADO", "3|A"}));
  // Unlike a transcript line, a printing record without a student is kept, with carrera 0. The
  // other one gets carrera 1 from its student.
  EXPECT_EQ(test::dump(db, "SELECT documento, carrera FROM impresiones ORDER BY rowid"),
            QStringList({"2233344|0", "22333444|1"}));
}

// A number wider than its new field stops the conversion with the row named,
// instead of storing a cut or a different number.
TEST(ConversionRules, ANumberTooWideForItsFieldNamesTheRow) {
  test::TempInstall m;
  Database& db = m.setUp();
  QHash<QString, OdbcResult> previous;
  previous["alumnos"] = fakeTable(TranscriptConversion::studentColumns(),
                                  {{{"CUE", "1"}, {"CUE_ANEXO", "0"}, {"TIPODOCUMENTO", 1}, {"NRODOCUMENTO", "1"},
                                    {"COD_CARRERA", 1}, {"NROTITULO", 0}, {"ABM", "A"}}});
  // MESASIGNATURA is the value meant to stop the run: 122005 reads well as a whole number, so it
  // is the width of the new field that has to refuse it.
  previous["analitico"] = fakeTable(
      {"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "AÑO", "COD_CARRERA", "COD_ASIGNATURA", "CALIFFINAL",
       "COD_CONDICION", "MESASIGNATURA", "AÑOASIGNATURA", "COD_ESTABLECIMIENTO", "NROTITULO"},
      {{{"CUE", "1"}, {"CUE_ANEXO", "0"}, {"TIPODOCUMENTO", 1}, {"NRODOCUMENTO", "1"}, {"AÑO", 1}, {"COD_CARRERA", 1},
        {"COD_ASIGNATURA", 1}, {"CALIFFINAL", "7"}, {"MESASIGNATURA", "122005"}, {"NROTITULO", 0}}});
  previous["impresiones"] =
      fakeTable({"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "NROTITULO", "IMPRESO", "IMPRESOFECHA",
                 "PAPELSERIE", "PAPELNUMERO", "IMPREPAG1", "IMPREPAG2", "IMPREPAG3", "IMPREPAG4", "COD_COPIA",
                 "ANULADO", "ANULADOFECHA", "OBSERVACIONES"},
                {});
  PreviousTables tables([&](const QString& name) { return previous.value(name.toLower()); });
  try {
    TranscriptConversion(tables, db, [](const QString&) {}).run();
    FAIL() << "converted a month of six digits";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("ANALITICO : Registro 1")) << e.message().toStdString();
    // contains is case-sensitive here, so the message must give the new field's name;
    // MESASIGNATURA in capitals would not satisfy it.
    EXPECT_TRUE(e.message().contains("mesasigna")) << e.message().toStdString();
  }
}

// Two annexes of one CUE are two establishments: every rule that walks the
// catalogues by establishment must tell them apart. A grid entry without SIGLA
// takes exactly the first ten characters of its name as read.
TEST(ConversionRules, CataloguesOfTwoAnnexesUnderOneCue) {
  test::TempInstall m;
  Database& db = m.setUp();
  // The establishments carry their keys in the new form. The previous rows write the same keys as
  // 1.234.56 and 1 or 2, and the conversion must bring them to this form.
  for (const char* anexo : {"01", "02"}) m.insert("establecimientos", {{"cue", "0123456"}, {"anexo", anexo}});
  const QVariantMap first = {{"CUE", "1.234.56"}, {"CUE_ANEXO", "1"}};
  const QVariantMap second = {{"CUE", "1.234.56"}, {"CUE_ANEXO", "2"}};
  auto row = [](QVariantMap r, std::initializer_list<std::pair<const QString, QVariant>> more) {
    for (const auto& [k, v] : more) r.insert(k, v);
    return r;
  };
  QHash<QString, OdbcResult> previous;
  // COLEGIO NUEVO HORIZONTE contains NUEVO, so its name becomes OTRO, yet its short name is cut
  // from the text as read: COLEGIO NU. With that row the second annex already has an OTRO and gets
  // no other from the fix-ups.
  previous["establecimientos_grilla"] = fakeTable(
      {"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION", "SIGLA", "PORDEFECTO"},
      {row(first, {{"CODIGO", 1}, {"DESCRIPCION", "ESTE ESTABLECIMIENTO"}, {"SIGLA", "EST"}, {"PORDEFECTO", true}}),
       row(first, {{"CODIGO", 2}, {"DESCRIPCION", "ESCUELANORMAL SUPERIOR"}, {"PORDEFECTO", false}}),
       row(second, {{"CODIGO", 5}, {"DESCRIPCION", "ANEXO RURAL"}, {"SIGLA", "AR"}, {"PORDEFECTO", false}}),
       row(second, {{"CODIGO", 6}, {"DESCRIPCION", "COLEGIO NUEVO HORIZONTE"}, {"PORDEFECTO", false}})});
  // The second annex jumps from 1 to 4. Codes 2 and 3 are both free, but a gap gets a single
  // filler however wide it is, so 3 stays free.
  previous["tipos_condicion"] =
      fakeTable({"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION", "PORDEFECTO"},
                {row(first, {{"CODIGO", 1}, {"DESCRIPCION", "REGULAR"}, {"PORDEFECTO", true}}),
                 row(first, {{"CODIGO", 2}, {"DESCRIPCION", "LIBRE"}, {"PORDEFECTO", false}}),
                 row(second, {{"CODIGO", 1}, {"DESCRIPCION", "REGULAR"}, {"PORDEFECTO", true}}),
                 row(second, {{"CODIGO", 4}, {"DESCRIPCION", "EQUIV."}, {"PORDEFECTO", false}})});
  previous["tipos_documento"] = fakeTable({"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION"},
                                          {row(first, {{"CODIGO", 1}, {"DESCRIPCION", "DNI"}}),
                                           row(second, {{"CODIGO", 3}, {"DESCRIPCION", "PASAPORTE"}})});
  PreviousTables tables([&](const QString& name) { return previous.value(name.toLower()); });
  const Progress progress = [](const QString&) {};

  CatalogueConversion(tables, db, progress).run();
  runCatalogueFixUps(db, progress);

  // The first annex's "OTRO" takes 3; a gap walk blind to the annex would
  // also put a filler at 4, between it and the second annex's 5.
  EXPECT_EQ(test::dump(db, "SELECT anexo, codigo, descrip, descrip2, elegir FROM grillaestable ORDER BY rowid"),
            QStringList({"01|1|ESTE ESTABLECIMIENTO|EST|1", "01|2|ESCUELANORMAL SUPERIOR|ESCUELANOR|0",
                         "02|5|ANEXO RURAL|AR|0", "02|6|OTRO|COLEGIO NU|0", "01|3|OTRO|OTRO|0"}));
  // Each annex's conditions end with their own "SAB.ADQ."; the second
  // annex's gap at 2 gets one filler.
  EXPECT_EQ(test::dump(db, "SELECT anexo, codigo, descrip, elegir FROM condicion ORDER BY rowid"),
            QStringList({"01|1|REGULAR|1", "01|2|LIBRE|0", "01|3|SAB.ADQ.|0", "02|1|REGULAR|1", "02|4|EQUIV.|0",
                         "02|5|SAB.ADQ.|0", "01|4|OTRO|0", "02|6|OTRO|0", "02|2|----|0"}));
  EXPECT_EQ(test::dump(db, "SELECT anexo, codigo, descrip FROM tipodoc ORDER BY rowid"),
            QStringList({"01|1|DNI", "02|3|PASAPORTE", "01|2|OTRO", "02|4|OTRO"}));
  // The dumps above leave cue out, so the key of the rows is checked here, fillers and OTRO rows
  // included.
  EXPECT_EQ(db.count("grillaestable", "cue <> '0123456'") + db.count("condicion", "cue <> '0123456'"), 0);
}
