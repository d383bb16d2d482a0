/*
 * Parses report layouts from text and checks the bands and items that result, with their measures
 * turned into points. One listing exercises the statements and their options, a table of faulty
 * texts checks that a refusal names the file and the fault, and the last test goes through
 * loadLayout, which reads a file from disk and has to work out its encoding. The expected messages
 * are in Spanish and are compared literally, so a change of wording in the parser shows up here.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/ReportLayoutParser.h"

using namespace cal;
using namespace cal::report;

namespace {

// The tests find bands and items by position: 0 is the page header, 2 the detail, 5 the page
// footer. A band or item added in the middle shifts the numbers used below. The listing opens with
// a comment, which is allowed to stand before "report 1".
const char* kListing = R"(# Listado de prueba
report 1
unit mm
page 210 297
bottom 280
font "DejaVu Serif" 8
band pageheader 20
  text 10 5 190 8 "Listado de Analíticos {escuela}" size=12 bold align=center
  line 10 18 200 18 width=0.5 dashed
band groupheader 8 key=carrera
  field 10 1 150 6 carrera bold
band detail 5 if=ANO!=9999
  field 10 0 60 5 apellido
  field 150 0 20 5 promedio decimals=2 align=right blankzero
  field 175 0 25 5 fechaotor format="dd/MM/yy" if=copia=Original
band groupfooter 6 key=carrera
  text 10 0 80 5 "Analíticos: {count}"
unit cm
band summary 1
  box 1 0 19 1 width=0.02
band pagefooter 1.5
  text 15 0.5 4.5 0.5 "Página {page} de {pages}" align=right wrap italic
  barcode 1 0 8 1.2 BARRAS
)";

// Points in a millimetre: 72 to the inch of 25.4 mm, so a page 210 mm wide is about 595.28 points.
constexpr double kMm = 72.0 / 25.4;

}  // namespace

TEST(ReportLayoutParser, ReadsEveryStatementInPoints) {
  // The second argument is just a name for messages; no file of that name is opened.
  const Layout l = parseLayout(kListing, "prueba.rpt");
  EXPECT_NEAR(l.page.width(), 210 * kMm, 1e-9);
  EXPECT_NEAR(l.page.height(), 297 * kMm, 1e-9);
  EXPECT_EQ(l.fontFamily, "DejaVu Serif");
  EXPECT_EQ(l.fontSize, 8);
  ASSERT_EQ(l.bands.size(), 6);
  EXPECT_EQ(l.bands[0].kind, Band::Kind::PageHeader);
  const Item& title = l.bands[0].items[0];
  EXPECT_EQ(title.kind, Item::Kind::Text);
  EXPECT_EQ(title.text, "Listado de Analíticos {escuela}");
  EXPECT_NEAR(title.x, 10 * kMm, 1e-9);
  EXPECT_NEAR(title.width, 190 * kMm, 1e-9);
  // A font size is in points already, so it stays 12 while the millimetres around it are
  // converted.
  EXPECT_EQ(title.fontSize, 12);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.align, Item::Align::Center);
  const Item& rule = l.bands[0].items[1];
  EXPECT_EQ(rule.kind, Item::Kind::Line);
  // The last two numbers of a line are its end point and not a width and a height, so 200 is a
  // position on the page.
  EXPECT_NEAR(rule.x2, 200 * kMm, 1e-9);
  EXPECT_NEAR(rule.lineWidth, 0.5 * kMm, 1e-9);
  EXPECT_TRUE(rule.dashed);
  EXPECT_NEAR(l.bottom, 280 * kMm, 1e-9);
  EXPECT_EQ(l.bands[1].kind, Band::Kind::GroupHeader);
  EXPECT_EQ(l.bands[1].key, "carrera");
  const Band& detail = l.bands[2];
  // "ANO!=9999" must be split at "!=". Cutting it at the '=' would give a column named "ANO!" and
  // lose the negation.
  ASSERT_EQ(detail.conditions.size(), 1);
  EXPECT_EQ(detail.conditions[0].column, "ANO");
  EXPECT_EQ(detail.conditions[0].value, "9999");
  EXPECT_TRUE(detail.conditions[0].negated);
  const Item& average = detail.items[1];
  EXPECT_EQ(average.decimals, 2);
  EXPECT_TRUE(average.blankZero);
  EXPECT_EQ(average.align, Item::Align::Right);
  const Item& date = detail.items[2];
  EXPECT_EQ(date.format, "dd/MM/yy");
  // The option is written if=copia=Original: the first '=' ends the option's name and the second
  // splits the condition.
  ASSERT_EQ(date.conditions.size(), 1);
  EXPECT_FALSE(date.conditions[0].negated);
  EXPECT_EQ(date.conditions[0].value, "Original");
  // After "unit cm" the measures are centimetres.
  EXPECT_NEAR(l.bands[4].height, 72.0 / 2.54, 1e-9);
  EXPECT_NEAR(l.bands[4].items[0].lineWidth, 0.02 * 72.0 / 2.54, 1e-9);
  const Item& pageNumber = l.bands[5].items[0];
  EXPECT_TRUE(pageNumber.wrap);
  EXPECT_TRUE(pageNumber.italic);
  EXPECT_EQ(l.bands[5].items[1].kind, Item::Kind::Barcode);
  // For a barcode the text is the name of a column, without braces, and so it turns up in
  // columns() below.
  EXPECT_EQ(l.bands[5].items[1].text, "BARRAS");
  // The group's header and footer both name this key, yet it is listed once.
  EXPECT_EQ(l.groupKeys(), QStringList{"carrera"});
  // Names come in the order of their first use and without repeats, from braces, keys, conditions,
  // fields and barcodes. The condition of an item comes before its own column, hence copia ahead
  // of fechaotor. The placeholders count, page and pages are left out, since no data column
  // supplies them.
  EXPECT_EQ(l.columns(), (QStringList{"escuela", "carrera", "ANO", "apellido", "promedio", "copia", "fechaotor",
                                      "BARRAS"}));
}

TEST(ReportLayoutParser, TwipsAndPointsAndAQuotedEscape) {
  // A twip is a twentieth of a point, so 12240 gives 612 and the band's 240 gives 12. The unit
  // changes inside the band and applies from there on: the text's height of 12 is already in
  // points.
  const Layout l = parseLayout("report 1\nunit twip\npage 12240 15840\nband detail 240\n"
                               "unit pt\ntext 0 0 100 12 \"dice \\\"hola\\\" # no es comentario\"\n",
                               "t.rpt");
  EXPECT_DOUBLE_EQ(l.page.width(), 612);
  EXPECT_DOUBLE_EQ(l.bands[0].height, 12);
  // Between quotes a '#' is plain text and a backslash keeps the quote mark after it from ending
  // the string.
  EXPECT_EQ(l.bands[0].items[0].text, "dice \"hola\" # no es comentario");
  EXPECT_DOUBLE_EQ(l.bands[0].items[0].height, 12);
}

TEST(ReportLayoutParser, RefusesABadFileNamingTheLineAndTheFault) {
  const QString head = "report 1\npage 210 297\n";
  // Pairs of a faulty text and a part of its message. A missing «page» is expected without a line
  // number, as nothing but the end of the text reveals it.
  const QList<QPair<QString, QString>> cases = {
      {"", "línea 1: el archivo debe comenzar con «report 1»"},
      {"report 2\n", "línea 1: el archivo debe comenzar con «report 1»"},
      {"page 210 297\n", "línea 1: el archivo debe comenzar con «report 1»"},
      {"report 1\n", "falta «page»"},
      {"report 1\nunit km\n", "línea 2: unidad desconocida «km»"},
      {"report 1\npage 210\n", "línea 2: «page» necesita 2 valores"},
      {"report 1\npage 210 297 4\n", "línea 2: sobran valores después de «page»"},
      {"report 1\npage 0 297\n", "línea 2: la página necesita un ancho y un alto mayores que cero"},
      {"report 1\npage ancho 297\n", "línea 2: se esperaba un número no negativo en lugar de «ancho»"},
      {"report 1\nband detail 5\n", "línea 2: falta «page» antes de la primera banda"},
      {head + "text 0 0 10 10 \"x\"\n", "línea 3: «text» está fuera de una banda"},
      {head + "band detail 5\ncirculo 1 2 3\n", "línea 4: instrucción desconocida «circulo»"},
      {head + "band cuerpo 5\n", "línea 3: tipo de banda desconocido «cuerpo»"},
      {head + "band detail -5\n", "línea 3: se esperaba un número no negativo en lugar de «-5»"},
      {head + "band detail 5\nband detail 6\n", "línea 4: la banda «detail» ya está definida"},
      {head + "band groupheader 5\n", "línea 3: una banda de grupo necesita key=COLUMNA"},
      {head + "band detail 5 key=ANO\n", "línea 3: solo una banda de grupo lleva key= y format="},
      {head + "band detail 5 if=ANO\n", "la condición «ANO» no tiene la forma COLUMNA=VALOR o COLUMNA!=VALOR"},
      {head + "band detail 5\ntext 0 0 10 10 \"sin cerrar\n", "línea 4: falta cerrar las comillas"},
      {head + "band detail 5\nfield 0 0 10 10\n", "línea 4: «field» necesita 5 valores"},
      {head + "band detail 5\nfield 0 0 10 10 \"\"\n", "línea 4: «field» necesita el nombre de una columna"},
      {head + "band detail 5\ntext 0 0 10 10 \"x\" negrita\n",
       "línea 4: opción desconocida o mal escrita «negrita» para «text»"},
      {head + "band detail 5\ntext 0 0 10 10 \"x\" align=middle\n",
       "línea 4: opción desconocida o mal escrita «align=middle» para «text»"},
      {head + "band detail 5\nline 0 0 10 10 bold\n", "línea 4: opción desconocida o mal escrita «bold» para «line»"},
      {head + "band detail 5\nfield 0 0 10 10 X decimals=dos\n",
       "línea 4: se esperaba un número entero en lugar de «dos»"},
      {QString::fromLatin1("report 1\n\x01\x02\xff\n"), "línea 2: instrucción desconocida"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      parseLayout(text, "Analitico1.rpt");
      // Not fatal, so one text wrongly accepted does not hide the results of the cases after it.
      ADD_FAILURE() << "accepted: " << text.toStdString();
    } catch (const Error& e) {
      // The name passed to parseLayout has to appear in the message, so that the user knows which
      // file to mend.
      EXPECT_TRUE(e.message().startsWith("El diseño de informe «Analitico1.rpt» no es válido, ")) << e.what();
      EXPECT_TRUE(e.message().contains(reason)) << e.what() << " / " << reason.toStdString();
    }
  }
}

TEST(ReportLayoutParser, LoadsUtf8WithABomOrAnOlderEditorsCodePage) {
  QTemporaryDir dir;
  const QString body = "report 1\npage 210 297\nband detail 5\ntext 0 0 10 10 \"Año Nº ÁÉÍÓÚ\"\n";
  // The same layout in three encodings. A byte order mark left in place would spoil the opening
  // "report 1". In the last file ñ is the single byte F1 followed by 'o', which is not valid
  // UTF-8, and that gives the code page away.
  const QList<QPair<QString, QByteArray>> files = {{"utf8.rpt", body.toUtf8()},
                                                   {"bom.rpt", "\xEF\xBB\xBF" + body.toUtf8()},
                                                   {"ansi.rpt", cp1252::encode(body)}};
  for (const auto& [name, bytes] : files) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Flushes the text to disk, as loadLayout opens the file on its own.
    f.close();
    const Layout l = loadLayout(f.fileName());
    // The layout's name is the file name without its folder, while the message for an unreadable
    // file below gives the whole path.
    EXPECT_EQ(l.name, name);
    EXPECT_EQ(l.bands[0].items[0].text, "Año Nº ÁÉÍÓÚ") << name.toStdString();
  }
  try {
    loadLayout(dir.filePath("falta.rpt"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "No se puede leer el diseño de informe «" + dir.filePath("falta.rpt") + "».");
  }
}
