/*
 * Checks the fixed-width lines of the exchange files in both directions: the place of the columns,
 * the text each field gives, the control sum, the reader's verdicts and the splitting of a file
 * into lines. A value has two texts, one for the line and one whose bytes are summed, and they
 * differ for dates and stamps. Most tests start from a layout, write a record with it, and then
 * compare the bytes or damage them and read them back. Readers get a line without its CR LF, so
 * the tests cut those two bytes first.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "exchange/LineCodec.h"
#include "exchange/LineWriter.h"
#include "platform/Cp1252.h"
#include "store/Database.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace cal;
using namespace cal::exchange;

// Adds up the Windows-1252 bytes of a text as numbers from 0 to 255. The cast matters where char
// is signed: Ñ is byte 209 and would otherwise count as -47.
qint64 sumOf(const QString& text) {
  qint64 s = 0;
  for (char c : cp1252::encode(text)) s += static_cast<unsigned char>(c);
  return s;
}

TEST(ExchangeLayout, EachFileHasItsWireLengthAndColumns) {
  struct Column {
    const char* table;
    const char* field;
    int firstColumn;  // 1-based, as the file's layout counts
  };
  // The columns follow from the widths before them. In condicion, 7 + 2 + 4 + 20 + 1 characters
  // and two stamps of 14 make 62, so fechbaja starts at column 63; its own 14 and the 10 of the
  // control sum bring the line to 86.
  const Column columns[] = {
      {"alumnos", "fechanac", 127}, {"alumnos", "fechacerr", 458}, {"alumnos", "fechbaja", 607},
      {"alumnos", "destipo", 621},  {"alumnos", "descripci2", 881}, {"alumnos", "controlr", 913},
      {"establecimientos", "cupon", 1083}, {"establecimientos", "controlr", 1084},
      {"carreras", "descrip", 479}, {"asignaturas", "fechbaja", 148}, {"analitico", "califica", 148},
      {"analitico", "fechbaja", 205}, {"impresiones", "carrera", 390}, {"condicion", "fechbaja", 63},
      {"grillaestable", "fechbaja", 99}, {"tipocali", "controlr", 77}, {"tipodoc", "elegir", 34}};
  for (const ExchangeFile& f : files()) EXPECT_EQ(layout(f).length, f.lineLength) << f.name.toStdString();
  for (const Column& c : columns) {
    const Layout& l = layout(file(c.table));
    // Offsets count from 0 and the table above from 1, hence the added one.
    EXPECT_EQ(l.offsets[l.table.indexOf(c.field)] + 1, c.firstColumn) << c.table << "." << c.field;
  }
}

// The control field can't be part of the sum it holds, so it shows up for each file. The list is
// compared in order, so moving a file or a field changes the result as much as changing a flag
// does.
TEST(ExchangeLayout, OnlyTheReceiversTextsAndTheCouponGoUnsummed) {
  QStringList unsummed;
  for (const ExchangeFile& f : files()) {
    const Layout& l = layout(f);
    for (int i = 0; i < l.summed.size(); ++i)
      if (!l.summed[i]) unsummed.append(f.storedTable + "." + l.table.fields[i].name);
  }
  EXPECT_EQ(unsummed, QStringList({"alumnos.destipo", "alumnos.descripci1", "alumnos.descripci2", "alumnos.controlr",
                                   "establecimientos.cupon", "establecimientos.controlr", "carreras.controlr",
                                   "asignaturas.controlr", "analitico.controlr", "impresiones.controlr",
                                   "condicion.controlr", "grillaestable.controlr", "tipocali.controlr",
                                   "tipodoc.controlr"}));
}

TEST(ExchangeFieldText, EachTypeInTheLineAndInTheSum) {
  using schema::Type;
  struct Case {
    schema::Field field;
    QVariant value;
    QString line;
    QString sum;
    qint64 sumValue;  // -1: the sum of `sum` as text
  };
  // Sums are over the padded text: OTRO gives 79 + 84 + 82 + 79 = 324, and its 16 blanks add 512,
  // for 836. A date travels as 20010305 but is summed as 05/03/2001, slashes included, which gives
  // 489. Stamps are summed on a twelve-hour clock, so half past midnight is 12:30:00 AM and noon
  // is 12:00:00 PM.
  const Case cases[] = {
      {{"t", Type::C, 3}, "abc", "abc", "abc", 294},
      {{"t", Type::C, 20}, "OTRO", "OTRO                ", "OTRO                ", 836},
      {{"t", Type::C, 3}, "Ñáº", "Ñáº", "Ñáº", 209 + 225 + 186},
      {{"t", Type::C, 4}, "", "    ", "    ", 128},
      {{"n", Type::N, 5, 2}, 7.5, " 7.50", " 7.50", 234},
      {{"n", Type::N, 5, 2}, 0.0, " 0.00", " 0.00", -1},
      {{"n", Type::N, 5, 2}, 10.0, "10.00", "10.00", -1},
      {{"n", Type::N, 4}, 12, "  12", "  12", -1},
      {{"n", Type::N, 1}, 0, "0", "0", 48},
      {{"d", Type::D, 8}, QDate(2001, 3, 5), "20010305", "05/03/2001", 489},
      {{"d", Type::D, 8}, QDate(), "        ", kEmptyDateSum, -1},
      {{"s", Type::T, 8}, QDateTime(QDate(2001, 3, 5), QTime(14, 5, 9)), "20010305140509", "05/03/2001 02:05:09 PM", -1},
      {{"s", Type::T, 8}, QDateTime(QDate(2001, 3, 5), QTime(0, 30, 0)), "20010305003000", "05/03/2001 12:30:00 AM", -1},
      {{"s", Type::T, 8}, QDateTime(QDate(2001, 3, 5), QTime(12, 0, 0)), "20010305120000", "05/03/2001 12:00:00 PM", -1},
      {{"s", Type::T, 8}, QDateTime(QDate(2001, 3, 5), QTime(11, 59, 59)), "20010305115959", "05/03/2001 11:59:59 AM", -1},
      {{"s", Type::T, 8}, QDateTime(), "              ", kEmptyStampSum, -1},
  };
  for (const Case& c : cases) {
    const QVariant v = Record::normalise(c.field, c.value);
    SCOPED_TRACE(c.line.toStdString());
    EXPECT_EQ(lineText(c.field, v), c.line);
    EXPECT_EQ(sumText(c.field, v), c.sum);
    if (c.sumValue >= 0) {
      EXPECT_EQ(sumOf(sumText(c.field, v)), c.sumValue);
    }
  }
  // The empty forms are as long as the filled ones they replace in the sum, 05/03/2001 and
  // 05/03/2001 02:05:09 PM, while the line itself holds 8 or 14 blanks.
  EXPECT_EQ(QString(kEmptyDateSum).size(), 10);
  EXPECT_EQ(QString(kEmptyStampSum).size(), 22);
}

// A catalogue row with every kind of field.
Record catalogueRow() {
  // Two stamps and controlr stay unset: the stamps cover the empty case, and the sum is worked out
  // when the line is written.
  Record r(layout(file("condicion")).table);
  r.set("cue", "0123456");
  r.set("anexo", "00");
  r.set("codigo", 3);
  r.set("descrip", "EQUIV. ÑANDÚ");
  r.set("elegir", 1);
  r.set("fechalta", "2001-03-05 14:05:09");
  return r;
}

TEST(ExchangeLine, WritesFixedWidthsWithTheSumLastAndCrLf) {
  const Layout& l = layout(file("condicion"));
  const QByteArray line = writeLine(l, catalogueRow());
  ASSERT_TRUE(line.endsWith("\r\n"));
  EXPECT_EQ(line.size(), 86 + 2);
  // Each term is the field's sum text at full width. The two empty stamps count as kEmptyStampSum,
  // although the line shows 28 blanks for them.
  const qint64 sum = sumOf("0123456") + sumOf("00") + sumOf("   3") + sumOf(QString("EQUIV. ÑANDÚ").leftJustified(20)) +
                     sumOf("1") + sumOf("05/03/2001 02:05:09 PM") + 2 * sumOf(kEmptyStampSum);
  // Encoding first makes Ñ and Ú one byte each, so that byte positions and columns agree.
  EXPECT_EQ(line.left(86), cp1252::encode("012345600   3EQUIV. ÑANDÚ        120010305140509" + QString(28, ' ') +
                                          QString::number(sum).rightJustified(10)));
  const ReadLine back = readLine(l, line.left(86));
  ASSERT_TRUE(back.accepted) << back.reason.toStdString();
  Record expected = catalogueRow();
  // Reading fills controlr from the line, so the expected row needs it before the values can
  // match.
  expected.set("controlr", sum);
  EXPECT_EQ(back.row.values(), expected.values());
}

// The writer takes values straight from the stored tables; each must give
// the line that the field texts and the sum give for the Record read from it.
TEST(ExchangeLine, StoredValuesWriteAsTheirRecordDoes) {
  const Layout& l = layout(file("alumnos"));
  struct Case {
    const char* field;
    QVariant stored;
  };
  // The values include some that don't suit their field: line ends and tabs, characters outside
  // Windows-1252, numbers in a text field, impossible dates, hour 24, and nulls. The expected line
  // comes from lineText and sumText, so this test pins agreement between the two paths; the exact
  // texts are pinned by the field text cases.
  const Case cases[] = {
      {"apellido", "PÉREZ\t "},          {"apellido", "rota\r\nen dos"},   {"apellido", QString(30, u'Ñ')},
      {"apellido", "世界"},               {"apellido", QVariant()},          {"apellido", qint64(12)},
      {"tipodoc", qint64(-3)},           {"tipodoc", 2.6},                  {"tipodoc", " 7 "},
      {"promedio", 7.5},                 {"promedio", qint64(10)},          {"promedio", 8.255},
      {"promedio", QVariant()},          {"fechanac", "2001-03-05"},        {"fechanac", "2001-02-30"},
      {"fechanac", "2001-3-5"},          {"fechanac", "0999-12-31"},        {"fechanac", "2001-03-05 10:00:00"},
      {"fechanac", QVariant()},          {"fechanac", QDate(1985, 1, 2)},   {"fechacerr", "2023-04-30 14:05:09"},
      {"fechacerr", "2023-04-30 00:00:00"}, {"fechacerr", "2023-04-30 12:00:00"}, {"fechacerr", " 2023-04-30 14:05:09"},
      {"fechacerr", "2023-04-30 24:00:00"}, {"fechacerr", "2023-04-30"},     {"fechacerr", QVariant()},
      {"fechacerr", QDateTime(QDate(2020, 1, 2), QTime(23, 59, 59))},
      {"apellido", "GOMEZ   "},           {"apellido", QString(60, u'x')},  {"apellido", "a\x7f b"},
      {"fechacerr", "2023-04-30 14:05:9"}, {"fechanac", "0000-01-01"},      {"fechacerr", "0000-01-01 10:00:00"},
  };
  QTemporaryDir dir;
  Database db(dir.filePath("validez.db"), dir.filePath("trabajo.db"));
  for (const Case& c : cases) {
    // One cell per field, in the layout's order, since the writer goes by position. Those not set
    // below stay null.
    QVariantList stored(l.table.fields.size());
    stored[l.table.indexOf("cue")] = "0123456";
    stored[l.table.indexOf(c.field)] = c.stored;
    Record r(l.table);
    for (int i = 0; i < stored.size(); ++i) r.setAt(i, stored[i]);
    QString expected;
    qint64 sum = 0;
    // Stops before the last field, the control sum, which is appended once the others are added
    // up. An unsummed field still takes its place in the line.
    for (int i = 0; i + 1 < l.table.fields.size(); ++i) {
      expected += lineText(l.table.fields[i], r.values()[i]);
      if (l.summed[i]) sum += sumOf(sumText(l.table.fields[i], r.values()[i]));
    }
    EXPECT_EQ(controlSum(l, r), sum) << c.field << " " << c.stored.toString().toStdString();
    expected += QString::number(sum).rightJustified(10);
    QByteArray line;
    LineWriter::append(l, stored, line);
    EXPECT_EQ(line, cp1252::encode(expected) + "\r\n") << c.field << " " << c.stored.toString().toStdString();
    EXPECT_EQ(writeLine(l, r), line) << c.field << " " << c.stored.toString().toStdString();
    // Read from a statement, as the set writer reads the stored tables: its
    // cells straight from the stored bytes give the line their values give.
    QStringList marks;
    for (int i = 0; i < stored.size(); ++i) marks.append("?");
    // Selecting bound parameters needs no table, and SQLite applies no column affinity to them, so
    // a number bound for a text field isn't turned into text on the way.
    const QString select = "SELECT " + marks.join(", ");
    QByteArray fromValues, fromStored;
    // Built from the values as read back, not from the list that was bound, so both sides start
    // from the same cells.
    LineWriter::append(l, db.rows(select, stored).first(), fromValues);
    QBuffer device(&fromStored);
    device.open(QIODevice::WriteOnly);
    LineWriter writer(l, device);
    db.eachStoredRow(select, stored, [&](const StoredRow& row) { writer.write(row); });
    // The writer may still hold the line until this call, so the comparison has to come after it.
    writer.flush();
    EXPECT_EQ(fromStored, fromValues) << c.field << " " << c.stored.toString().toStdString();
  }
}

TEST(ExchangeLine, TheFiveUndefinedBytesAndLineEndsInTextsSurvive) {
  const Layout& l = layout(file("impresiones"));
  Record r(l.table);
  r.set("cue", "0123456");
  r.set("anexo", "01");
  // The break characters become one blank each: CR LF leaves two blanks after "rota" and the lone
  // LF leaves one after "dos". The five bytes have no character in Windows-1252, yet must come
  // back as the same bytes.
  r.set("observacio", "rota\r\nen dos\n" + cp1252::decode(QByteArray("\x81\x8d\x8f\x90\x9d", 5)));
  const QByteArray line = writeLine(l, r);
  // The one LF is the line's own end; a break left inside the text would split the row in two on
  // reading.
  ASSERT_EQ(line.count('\n'), 1);
  ASSERT_EQ(line.size(), 409 + 2);
  EXPECT_NE(line.indexOf(QByteArray("\x81\x8d\x8f\x90\x9d", 5)), -1);
  const ReadLine back = readLine(l, line.chopped(2));
  ASSERT_TRUE(back.accepted) << back.reason.toStdString();
  EXPECT_EQ(back.row.text("observacio"), "rota  en dos " + cp1252::decode(QByteArray("\x81\x8d\x8f\x90\x9d", 5)));
  // The sum has to be taken over the text as written, after the breaks became blanks. A CR counts
  // 13 and a blank 32, so summing the original text would make the reader refuse the row.
  EXPECT_EQ(back.row.integer("controlr"), controlSum(l, back.row));
}

// A control of 0 or blanks switches off the sum comparison but not the checks of the fields, as
// the last case shows. Where a bad field also upsets the sum, the reason names the field, so the
// fields are judged before the sum.
TEST(ExchangeLine, TheReadersRule) {
  const Layout& l = layout(file("condicion"));
  const QByteArray good = writeLine(l, catalogueRow()).chopped(2);
  const qint64 sum = good.right(10).trimmed().toLongLong();
  // Replaces the last 10 of the 86 characters; an empty argument leaves them blank.
  auto withControl = [&](const QByteArray& control) { return good.left(76) + control.rightJustified(10, ' '); };
  // Overwrites as many bytes as it is given, so the length stays 86 and the length check doesn't
  // hide the one being tried.
  auto changed = [&](int at, const QByteArray& bytes) {
    QByteArray b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  struct Case {
    const char* what;
    QByteArray line;
    bool accepted;
    const char* reason;  // the start of the reason
  };
  // Positions count from 0: codigo is at 9, descrip at 13, and fechalta at 34 with its hour at 42.
  // Swapping the E and Q of EQUIV passes because a plain sum doesn't depend on order.
  const Case cases[] = {
      {"the exact sum", good, true, ""},
      {"the sum plus one", withControl(QByteArray::number(sum + 1)), false, "La suma de control es"},
      {"a control of 0 whatever the fields", changed(13, "X").left(76) + "         0", true, ""},
      {"a blank control, taken as 0", withControl(""), true, ""},
      {"a blank control whatever the fields", changed(13, "X").left(76) + QByteArray(10, ' '), true, ""},
      {"one changed character", changed(13, "X"), false, "La suma de control es"},
      {"two characters swapped", changed(13, "QE"), true, ""},
      {"a short line", good.chopped(1), false, "La línea tiene 85 caracteres y debe tener 86"},
      {"a long line", good + " ", false, "La línea tiene 87 caracteres y debe tener 86"},
      {"an invalid date", changed(34, "20010230"), false, "El campo fechalta no es una fecha y hora"},
      {"an invalid time", changed(42, "25"), false, "El campo fechalta no es una fecha y hora"},
      {"a number that does not parse", changed(10, "1x"), false, "El campo codigo no es un número"},
      {"a number with a point where none fits", changed(10, "1.5"), false, "El campo codigo no es un número"},
      {"a NUL inside a text", changed(15, QByteArray(1, '\0')), false, "El campo descrip tiene un carácter nulo"},
      {"a NUL in a text's blanks, control 0", changed(31, QByteArray(1, '\0')).left(76) + "         0", false,
       "El campo descrip tiene un carácter nulo"},
  };
  for (const Case& c : cases) {
    const ReadLine r = readLine(l, c.line);
    EXPECT_EQ(r.accepted, c.accepted) << c.what << ": " << r.reason.toStdString();
    // An accepted line must give no reason at all. Otherwise just the start is compared, which
    // leaves the rest of the message free.
    EXPECT_TRUE(*c.reason ? r.reason.startsWith(QString::fromUtf8(c.reason)) : r.reason.isEmpty())
        << c.what << ": " << r.reason.toStdString();
  }
}

TEST(ExchangeLine, UnsummedFieldsNeverMakeARowFail) {
  const Layout& l = layout(file("alumnos"));
  Record r(l.table);
  r.set("cue", "0123456");
  r.set("anexo", "01");
  r.set("destipo", "DNI");
  r.set("descripci1", "BACHILLER");
  QByteArray line = writeLine(l, r).chopped(2);
  // Each replacement covers as many bytes as it puts in, and the control stays as written. That
  // control isn't 0, since the cue alone adds 357, so the rows pass because these fields are left
  // out and not because the check is off.
  line.replace(620, 3, "LE ");
  line.replace(640, 9, "PERITO ME");
  line.replace(880, 2, "XY");
  const ReadLine read = readLine(l, line);
  EXPECT_TRUE(read.accepted) << read.reason.toStdString();
  const Layout& e = layout(file("establecimientos"));
  Record est(e.table);
  est.set("cue", "0123456");
  QByteArray estLine = writeLine(e, est).chopped(2);
  // Position 1082 is column 1083, the one-character cupon just before the control sum.
  estLine[1082] = '1';
  EXPECT_TRUE(readLine(e, estLine).accepted);
}

// Empty lines and the 0x1A byte are dropped only at the end of the content. Whether a run of them
// is at the end isn't known until a line follows or the content stops, so in the middle they must
// come back complete and in order.
TEST(ExchangeLine, SplitsOnCrLfAndSkipsTheEndOfFileByteAndTrailingEmptyLines) {
  EXPECT_EQ(splitLines("a\r\nb\r\n"), QList<QByteArray>({"a", "b"}));
  EXPECT_EQ(splitLines("a\r\nb\r\n\x1a"), QList<QByteArray>({"a", "b"}));
  EXPECT_EQ(splitLines("a\r\nb\r\n\r\n\r\n"), QList<QByteArray>({"a", "b"}));
  EXPECT_EQ(splitLines("a\r\n\r\nb"), QList<QByteArray>({"a", "", "b"}));
  EXPECT_EQ(splitLines(""), QList<QByteArray>());
  EXPECT_EQ(splitLines("\x1a"), QList<QByteArray>());
  // Runs of them, counted and read again once a line follows.
  EXPECT_EQ(splitLines("\r\n\x1a\r\n\r\nb\r\n\r\n\x1a"), QList<QByteArray>({"", "\x1a", "", "b"}));
  // A lone LF ends a line too, so the first 3000 give 3000 empty lines before b, and the same run
  // after b gives none.
  EXPECT_EQ(splitLines("a\r\n" + QByteArray(3000, '\n') + "b\r\n" + QByteArray(3000, '\n')),
            QList<QByteArray>({"a"}) + QList<QByteArray>(3000, "") + QList<QByteArray>({"b"}));
  // Runs of empty lines alone and runs with the byte among them, one after
  // another, each followed by a line.
  EXPECT_EQ(splitLines("a\r\n\n\r\nb\r\n\r\n\x1a\r\nc\r\n\nd\n\x1a\n\ne\r\n\n"),
            QList<QByteArray>({"a", "", "", "b", "", "\x1a", "c", "", "d", "\x1a", "", "e"}));
}

TEST(ExchangeLine, LongLinesAndOddBytesComeThroughWhole) {
  // Lines longer than any piece the reader takes at a time, a line end that
  // falls on a piece's edge, and bytes that end a C string.
  const QByteArray longest(1093, 'x');
  // With 511 bytes before it, the CR is the 512th byte and the LF the 513th; the case with 510
  // makes the LF the 512th.
  const QByteArray edge(511, 'e');
  // The explicit length keeps both NULs; without it the literal would end at the first one and
  // leave just "a".
  const QByteArray withNul("a\0b\0", 4);
  const struct {
    QByteArray content;
    QList<QByteArray> lines;
  } cases[] = {
      {longest + "\r\n" + longest + "\r\n", {longest, longest}},
      {edge + "\r\n" + "b", {edge, "b"}},
      {QByteArray(510, 'f') + "\r\nb\r\n", {QByteArray(510, 'f'), "b"}},
      {QByteArray(2048, 'g'), {QByteArray(2048, 'g')}},
      {withNul + "\r\n" + withNul, {withNul, withNul}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.content), c.lines) << c.content.size();
}

}  // namespace
