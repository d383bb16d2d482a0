/*
 * Writes small tables to temporary folders and checks them from three sides: the project's own
 * reader, the Python dbfread module and the raw bytes. Damage is made by patching a finished table
 * at computed offsets. Those offsets rest on the layout: a 32-byte header, 32 bytes per field and
 * one closing byte, then records made of a flag byte followed by the field widths. Tables that the
 * project's writer would not produce come from test::rawDbf instead. The code page conversion that
 * the text cells rely on is tested at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Dbf.h"
#include "platform/DbfReader.h"
#include "platform/DbfWriter.h"
#include "platform/Error.h"
#include "support/Python.h"
#include "support/RawDbf.h"

using namespace cal;

namespace {

// One full record and one empty one, covering each field type in use. The header takes 32 + 5 * 32
// + 1 = 193 bytes and a record 1 + 7 + 5 + 10 + 8 + 8 = 39, so the written table is 193 + 78 + 1 =
// 272 bytes long; the damage tests below depend on these sizes.
dbf::Table sample() {
  dbf::Table t;
  t.fields = {{"cue", 'C', 7, 0}, {"promedio", 'N', 5, 2}, {"carrera", 'N', 10, 0},
              {"fechanac", 'D', 8, 0}, {"fechalta", 'T', 8, 0}};
  t.records.append({QString("PEÑA º"), 7.85, qint64(12), QDate(1985, 3, 14), QDateTime(QDate(2009, 2, 20), QTime(10, 30, 5))});
  // The empty dates are nulls that still carry their type, QDate and QDateTime.
  t.records.append({QString(), 0.0, qint64(0), QVariant(QMetaType::fromType<QDate>()), QVariant(QMetaType::fromType<QDateTime>())});
  return t;
}

}  // namespace

TEST(Dbf, OurFilesReadBackWithAnIndependentReader) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  // The script prints one line for the field list and then one per record, which makes the three
  // lines expected below.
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
  // Empty text and zeros come back as values, while empty dates come back as None.
  EXPECT_EQ(lines[2], "['', 0.0, 0, None, None]");
}

// The independent reader takes a number cell padded either way and any
// header it can make sense of; other programs read these files too, so the
// bytes themselves are pinned here.
TEST(Dbf, WrittenBytesFollowTheFormat) {
  dbf::Table t;
  t.fields = {{"cue", 'C', 7, 0}, {"promedio", 'N', 5, 2}, {"carrera", 'N', 10, 0}, {"fechanac", 'D', 8, 0}};
  t.records.append({QString("PEÑA"), 7.85, qint64(12), QDate(1985, 3, 5)});
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, t);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();

  // 32 + 128 + 1 gives 161, the A1 00 expected at offset 8, and the record's 31 bytes are the 1F
  // 00 at offset 10, both low byte first.
  const int headerSize = 32 + 4 * 32 + 1, recordSize = 1 + 7 + 5 + 10 + 8;
  ASSERT_EQ(b.size(), headerSize + recordSize + 1);
  EXPECT_EQ(b[0], '\x03') << "dBase III without a memo";
  // The length is passed because the literal holds zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(b.mid(4, 4), QByteArray("\x01\x00\x00\x00", 4)) << "record count";
  EXPECT_EQ(b.mid(8, 2), QByteArray("\xA1\x00", 2)) << "header size";
  EXPECT_EQ(b.mid(10, 2), QByteArray("\x1F\x00", 2)) << "record size";
  EXPECT_EQ(b[29], '\x03') << "code page 1252";

  struct Descriptor {
    const char* name;  // as stored: capitals, zero-padded to 11
    char type;
    int width, decimals;
  };
  const Descriptor fields[] = {{"CUE", 'C', 7, 0}, {"PROMEDIO", 'N', 5, 2}, {"CARRERA", 'N', 10, 0}, {"FECHANAC", 'D', 8, 0}};
  for (int i = 0; i < 4; ++i) {
    // Descriptors follow the header directly. Within each one the name takes bytes 0 to 10, the
    // type byte 11, the width byte 16 and the decimals byte 17.
    const QByteArray d = b.mid(32 + 32 * i, 32);
    SCOPED_TRACE(fields[i].name);
    QByteArray name(fields[i].name);
    name.append(QByteArray(11 - name.size(), '\0'));
    EXPECT_EQ(d.left(11), name);
    EXPECT_EQ(d[11], fields[i].type);
    EXPECT_EQ(int(quint8(d[16])), fields[i].width);
    EXPECT_EQ(int(quint8(d[17])), fields[i].decimals);
  }
  EXPECT_EQ(b[headerSize - 1], '\r') << "end of the descriptors";

  // Byte 0 is the deletion flag, so the cells start at 1, 8, 13 and 23, each offset being the
  // previous one plus that cell's width.
  const QByteArray record = b.mid(headerSize, recordSize);
  EXPECT_EQ(record[0], ' ') << "not deleted";
  // The literal is split because A is also a hex digit: written together, \xD1A would be read as
  // one escape.
  EXPECT_EQ(record.mid(1, 7), QByteArray("PE\xD1" "A   ")) << "C: Windows-1252, blank-padded";
  EXPECT_EQ(record.mid(8, 5), QByteArray(" 7.85")) << "N: right-justified";
  EXPECT_EQ(record.mid(13, 10), QByteArray("        12"));
  EXPECT_EQ(record.mid(23, 8), QByteArray("19850305")) << "D: yyyymmdd, zeros kept";
  EXPECT_EQ(b.right(1), QByteArray("\x1A")) << "end-of-file mark";
}

// Another program marks a record deleted by its first byte and leaves it in
// place; neither reader may hand it back.
TEST(Dbf, RecordsFlaggedDeletedAreSkipped) {
  dbf::Table t;
  t.fields = {{"inicio", 'N', 1, 0}, {"nombre", 'C', 6, 0}};
  t.records = {{qint64(1), QString("UNO")}, {qint64(2), QString("DOS")}, {qint64(3), QString("TRES")}};
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, t);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // The header is 97 bytes and a record 8, so the seek lands on byte 105, the flag of DOS. The
  // record count in the header stays at 3, and only the flag tells a reader to skip it.
  const int headerSize = 32 + 2 * 32 + 1, recordSize = 1 + 1 + 6;
  ASSERT_TRUE(f.seek(headerSize + recordSize));
  f.write("*");
  f.close();

  const dbf::Table back = dbf::read(path);
  ASSERT_EQ(back.records.size(), 2);
  EXPECT_EQ(back.records[0][1].toString(), "UNO");
  EXPECT_EQ(back.records[1][1].toString(), "TRES");
  EXPECT_EQ(test::python("import dbfread,sys\n"
                         "print([r['NOMBRE'] for r in dbfread.DBF(sys.argv[1])])",
                         {path}),
            "['UNO', 'TRES']");
}

TEST(Dbf, RoundTripKeepsValuesAndEmptyDates) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  const dbf::Table back = dbf::read(path);
  ASSERT_EQ(back.records.size(), 2);
  EXPECT_EQ(back.records[0][0].toString(), "PEÑA º");
  EXPECT_DOUBLE_EQ(back.records[0][1].toDouble(), 7.85);
  // The time of day has to survive to the second, not just the date.
  EXPECT_EQ(back.records[0][4].toDateTime(), datetext::stamp(QDate(2009, 2, 20), QTime(10, 30, 5)));
  EXPECT_FALSE(back.records[1][3].toDate().isValid());
  EXPECT_FALSE(back.records[1][4].toDateTime().isValid());
}

TEST(Dbf, DamagedFileIsAClearError) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Of the 272 bytes 242 remain. The second record starts at 232, so only 10 of its 39 bytes are
  // left.
  f.resize(f.size() - 30);
  f.close();
  try {
    dbf::read(path);
    // Reached only if read returns normally; the macro then records the failure and leaves the
    // test.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains("dañado"));
  }
  EXPECT_THROW(dbf::read(dir.filePath("missing.dbf")), Error);
}

// Records of 37 bytes never fill the reader's buffer evenly: a record cut
// by the buffer's end, and deleted records on both sides of it, must read as
// any other.
TEST(Dbf, ReaderStreamsAFileLargerThanItsBufferInOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  const int n = 20000;
  {
    // The inner scope ends the writer's life before the table is opened again for patching.
    dbf::Writer w(path, {{"numero", 'N', 6, 0}, {"texto", 'C', 30, 0}});
    for (int i = 0; i < n; ++i) w.add({qint64(i), QString("fila %1 ñ").arg(i)});
    w.finish();
  }
  const int headerSize = 32 + 2 * 32 + 1, recordSize = 37;
  // Counted from the first record, byte 262144 is the last one of record 7084, which starts at
  // 7084 * 37 = 262108, and byte 524288 falls inside record 14169.
  const QList<int> deleted{7084, 7085, 14169};  // around the first two 256 KB boundaries
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  for (int d : deleted) {
    ASSERT_TRUE(f.seek(headerSize + qint64(d) * recordSize));
    f.write("*");
  }
  f.close();

  dbf::Reader in(path);
  EXPECT_EQ(in.count(), quint32(n));
  QVariantList values;
  // expected follows the row numbers as written and jumps over the deleted ones, so a row lost,
  // repeated or out of order fails at once; read counts the rows handed out.
  int expected = 0, read = 0;
  while (in.next(values)) {
    while (deleted.contains(expected)) ++expected;
    ASSERT_EQ(values.value(0).toLongLong(), expected);
    ASSERT_EQ(values.value(1).toString(), QString("fila %1 ñ").arg(expected));
    ++expected;
    ++read;
  }
  EXPECT_EQ(read, n - int(deleted.size()));
  // The position counts deleted records too: 19997 rows are returned but it ends at 20000.
  EXPECT_EQ(in.position(), quint32(n));
}

// The header is checked against the file's size before any row is handed
// out, so a restore refuses a cut file before it empties a table.
TEST(Dbf, ReaderRefusesACutFileWhenOpened) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  dbf::write(path, sample());
  // The damage text names the case in a failure and also serves as the name of its copy, so each
  // case starts from an intact table.
  struct Case {
    const char* damage;
    std::function<void(QFile&)> spoil;
  };
  // Header size, record count times record size and the end byte must add up to the real length.
  // The sound table gives 193 + 2 * 39 + 1 = 272. A count of 1 would need 233 bytes and one of 127
  // far more than there are, so both are refused, as is a single byte too many.
  const QList<Case> cases{
      {"last record cut", [](QFile& f) { f.resize(f.size() - 10); }},
      {"header only", [](QFile& f) { f.resize(32 + 5 * 32 + 1); }},
      {"shorter than a header", [](QFile& f) { f.resize(20); }},
      {"record size that does not add up", [](QFile& f) {
         f.seek(10);
         f.write("\x05\x00", 2);
       }},
      {"a count below the records held", [](QFile& f) {
         f.seek(4);
         f.write("\x01\x00\x00\x00", 4);
       }},
      {"a count above the records held", [](QFile& f) {
         f.seek(4);
         f.write("\x7F\x00\x00\x00", 4);
       }},
      {"bytes after the end-of-file byte", [](QFile& f) {
         f.seek(f.size());
         f.write("\x1A");
       }},
  };
  for (const Case& c : cases) {
    const QString spoilt = dir.filePath(QString(c.damage).replace(' ', '_') + ".dbf");
    QFile::copy(path, spoilt);
    QFile f(spoilt);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    c.spoil(f);
    f.close();
    // Opening alone must throw, before any call to next. The braces matter: with parentheses the
    // statement would declare a new variable called spoilt.
    EXPECT_THROW(dbf::Reader{spoilt}, Error) << c.damage;
  }
}

// A date-time is two 4-byte numbers. Another program's descriptor may give
// it fewer bytes: the cell is read as an empty date-time, never past its
// record into the next field's bytes.
TEST(Dbf, DateTimeFieldOfAnotherWidthReadsWithinItsCell) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  const QDateTime stamp = datetext::stamp(QDate(2009, 2, 20), QTime(0, 30, 0));
  // The first 8 bytes are the stored form of stamp; the four zero bytes after them fill out the
  // 12-byte cell.
  const QByteArray cells("\x63\x75\x25\x00\x40\x77\x1b\x00\x00\x00\x00\x00", 12);
  struct Case {
    int width;
    QDateTime value;
  };
  // From 8 bytes up, the first 8 are read and the rest ignored; anything narrower is empty. Width
  // 0 is the sharpest case: reading 8 bytes regardless would take the whole CUE text and return
  // stamp.
  for (const Case& c : {Case{8, stamp}, Case{12, stamp}, Case{4, {}}, Case{1, {}}, Case{0, {}}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The cell is followed by a text whose bytes would make a date-time.
    f.write(test::rawDbf({{"FECHALTA", 'T', c.width, 0}, {"CUE", 'C', 8, 0}}, {" " + cells.left(c.width) + cells.left(8)}));
    f.close();
    const dbf::Table t = dbf::read(path);
    ASSERT_EQ(t.records.size(), 1) << "width " << c.width;
    EXPECT_EQ(t.records[0][0].toDateTime(), c.value) << "width " << c.width;
  }
}

// Cells as other programs may write them: padded either side, signed,
// starred for an overflow, or not a number at all. Whole numbers and
// decimals each keep what the cell's text says; what is no number reads as 0.
TEST(Dbf, NumberAndDateCellsReadAsTheirTextSays) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.dbf");
  // The three cells share a record but are judged separately, so a row may mix good and bad ones.
  struct Case {
    QByteArray whole, decimal, date;  // the cells: 8 bytes each
    qint64 wholeValue;
    double decimalValue;
    QDate dateValue;
  };
  // A whole-number cell must be whole throughout: "    12.5" gives 0, not 12. In the same way
  // "12.34.56" gives 0 and not 12.34. Dates must exist in the calendar, so 30 February and month
  // 13 come back empty, as does a date with only seven digits.
  const Case cases[] = {
      {"      42", "    7.50", "20230430", 42, 7.5, QDate(2023, 4, 30)},
      {"-7      ", "   -0.25", "00010101", -7, -0.25, QDate(1, 1, 1)},
      {"\t 5 \r\n  ", "  3     ", "20240229", 5, 3.0, QDate(2024, 2, 29)},
      {"      +5", "  +1e3  ", "20230230", 5, 1000.0, QDate()},
      {"    12.5", "    .5  ", "        ", 0, 0.5, QDate()},
      {"********", "********", "00000000", 0, 0.0, QDate()},
      {"        ", "        ", "2023043 ", 0, 0.0, QDate()},
      {"99999999", "12.34.56", "19991301", 99999999, 0.0, QDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whole.toStdString() + "|" + c.decimal.toStdString() + "|" + c.date.toStdString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The leading blank is the flag of a record that is not deleted; the three cells follow it
    // without separators.
    f.write(test::rawDbf({{"ENTERO", 'N', 8, 0}, {"DECIMAL", 'N', 8, 2}, {"FECHA", 'D', 8, 0}},
                         {" " + c.whole.left(8) + c.decimal + c.date}));
    f.close();
    dbf::Reader in(path);
    QVariantList values;
    ASSERT_TRUE(in.next(values));
    // The type follows from the field's decimals, not from the cell: ENTERO has none and gives a
    // 64-bit integer, DECIMAL has two and gives a double, even when the cell holds only stars or
    // blanks.
    EXPECT_EQ(values[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(values[0].toLongLong(), c.wholeValue);
    EXPECT_EQ(values[1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(values[1].toDouble(), c.decimalValue);
    EXPECT_EQ(values[2].toDate(), c.dateValue);
    // A date that cannot be read is a null value, so callers can test for it without converting.
    EXPECT_EQ(values[2].isNull(), !c.dateValue.isValid());
  }
}

// Windows-1252 leaves a few bytes without a character, 0x81 among them. They must survive as well,
// or reading a text and writing it back would alter it.
TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
  EXPECT_EQ(cp1252::decode("\x80\xD1\xBA"), QString::fromUtf8("€Ñº"));
  EXPECT_TRUE(cp1252::representable(QString::fromUtf8("Séptimo Año €")));
  // Omega has no byte in this code page, and representable lets a caller find that out before
  // encoding.
  EXPECT_FALSE(cp1252::representable(QString::fromUtf8("Ω")));
}
