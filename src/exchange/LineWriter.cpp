/*
 * Turns rows into fixed-width Windows-1252 lines, taking the control sum in the same pass. A
 * stored row tries storedField on its raw bytes first, then field on its value, and field leaves
 * what it cannot do quickly to other. The three routes must give the same bytes and the same sum
 * for the same value, or a line would depend on how its row was read. Finished lines gather in
 * buffer_ until it is large enough, or flush is called, to go to the device.
 */
#include "exchange/LineWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFileDevice>

#include <cerrno>

#include "exchange/LineCodec.h"
#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/WriteFailure.h"
#include "store/Record.h"
#include "store/StoredText.h"

namespace cal::exchange {
namespace {

using storedtext::digitsAt;
using storedtext::storedDate;

// 262144 bytes, tested after a whole line is added, so the device is handed whole lines and the
// buffer passes the mark by less than one line.
constexpr qsizetype kFlushAt = 1 << 18;

// The bytes of one field: appended to the line, and added to the sum when the
// field is summed.
struct Out {
  // Both are references: a new Out is made for every field, while the line and its sum go on
  // growing across them.
  QByteArray& line;
  qint64& sum;
  bool summed;

  void put(char c) {
    line.append(c);
    // The cast matters where char is signed: byte 0xE9 must add 233, not -23.
    if (summed) sum += static_cast<unsigned char>(c);
  }
  void put(const QByteArray& bytes) {
    line.append(bytes);
    if (summed) add(bytes);
  }
  void blanks(qsizetype n) {
    line.append(n, ' ');
    if (summed) sum += n * ' ';
  }
  // Touches the sum alone and does not look at summed; the caller tests it first.
  void add(const QByteArray& bytes) {
    for (char c : bytes) sum += static_cast<unsigned char>(c);
  }
};

void two(QByteArray& b, int n) {
  b.append(char('0' + n / 10 % 10));
  b.append(char('0' + n % 10));
}

// Right for 0 to 9999 only, since two() keeps just the last two digits of each half; this is why
// the quick date forms check the year.
void four(QByteArray& b, int n) {
  two(b, n / 100);
  two(b, n % 100);
}

// The line and the sum take different texts: 5 March 2024 is written 20240305 but summed as
// 05/03/2024, which adds 494 with its two slashes.
void date(Out& o, int y, int m, int d) {
  four(o.line, y);
  two(o.line, m);
  two(o.line, d);
  if (!o.summed) return;
  QByteArray s;
  two(s, d);
  s.append('/');
  two(s, m);
  s.append('/');
  four(s, y);
  o.add(s);
}

void stamp(Out& o, int y, int mo, int d, int h, int mi, int sec) {
  const bool summed = o.summed;
  // Summing is off while date() writes, or the date would be counted here and again with the full
  // text below.
  o.summed = false;
  date(o, y, mo, d);
  two(o.line, h);
  two(o.line, mi);
  two(o.line, sec);
  o.summed = summed;
  if (!summed) return;
  QByteArray s;
  two(s, d);
  s.append('/');
  two(s, mo);
  s.append('/');
  four(s, y);
  s.append(' ');
  // The sum uses a twelve-hour clock though the line has 24 hours: hour 0 sums as 12 AM, 12 as 12
  // PM and 15 as 03 PM.
  two(s, h % 12 == 0 ? 12 : h % 12);
  s.append(':');
  two(s, mi);
  s.append(':');
  two(s, sec);
  s.append(h < 12 ? " AM" : " PM");
  o.add(s);
}

// A text as a Record keeps it (no trailing blanks), its line ends as blanks,
// cut or padded to its width.
void text(Out& o, const QString& s, int width) {
  // Trailing white space of any kind is dropped before the cut, so a tab at the end becomes
  // padding; an all-blank text leaves n at 0 and the field is all blanks.
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].isSpace()) --n;
  if (n > width) n = width;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    // One byte for each QChar, which keeps the following fields at their offsets.
    o.put(c == u'\r' || c == u'\n' ? ' ' : cp1252::byteOf(c));
  }
  o.blanks(width - n);
}

// An unset date or date-time: blanks in the line, its punctuation in the sum.
void empty(Out& o, int width, const char* summedAs) {
  // Not blanks(), which would sum the padding: an unset date writes 8 blanks (256) but must add
  // 350, its blanks and two slashes.
  o.line.append(width, ' ');
  if (o.summed) o.add(QByteArray(summedAs));
}

// Any value the quick forms above do not cover, through the Record's own
// reading and the codec's texts.
void other(Out& o, const schema::Field& f, const QVariant& v) {
  const QVariant n = Record::normalise(f, v);
  o.line.append(cp1252::encode(lineText(f, n)));
  if (o.summed) o.add(cp1252::encode(sumText(f, n)));
}

// Each case returns when a quick form fits; a break falls through to other() at the end, with
// nothing written yet.
void field(Out& o, const schema::Field& f, const QVariant& v) {
  switch (f.type) {
    case schema::Type::C:
      if (v.typeId() == QMetaType::QString || v.isNull()) return text(o, v.toString(), f.width);
      break;
    case schema::Type::N: {
      const QVariant n = Record::normalise(f, v);
      const QByteArray digits = f.decimals ? QString::number(n.toDouble(), 'f', f.decimals).toLatin1()
                                           : QByteArray::number(n.toLongLong());
      if (digits.size() < f.width) o.blanks(f.width - digits.size());
      return o.put(digits);
    }
    case schema::Type::D: {
      if (v.isNull()) return empty(o, 8, kEmptyDateSum);
      const QDate x = v.typeId() == QMetaType::QString ? datetext::storedDate(v.toString())
                      : v.typeId() == QMetaType::QDate     ? v.toDate()
                                                           : QDate();
      if (x.isValid() && x.year() > 0 && x.year() <= 9999) return date(o, x.year(), x.month(), x.day());
      break;
    }
    case schema::Type::T: {
      if (v.isNull()) return empty(o, 14, kEmptyStampSum);
      const QDateTime x = v.typeId() == QMetaType::QString     ? datetext::storedStamp(v.toString())
                          : v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                               : QDateTime();
      const QTime t = x.time();
      // The line has no place for milliseconds, so a stamp that carries them is left to other(),
      // as is a year outside 1 to 9999.
      if (x.isValid() && x.date().year() > 0 && x.date().year() <= 9999 && t.msec() == 0)
        return stamp(o, x.date().year(), x.date().month(), x.date().day(), t.hour(), t.minute(), t.second());
      break;
    }
  }
  other(o, f, v);
}

// The field straight from the stored bytes, as field() writes the value they
// read as; false for a cell that must go through its value.
bool storedField(Out& o, const schema::Field& f, const StoredRow& row, int i) {
  // Every test comes before the first append: on false nothing may have been written, because
  // field() then writes the same field from its start.
  const StoredRow::Kind kind = row.kind(i);
  switch (f.type) {
    case schema::Type::C: {
      if (kind == StoredRow::Kind::Null) {
        o.blanks(f.width);
        return true;
      }
      if (kind != StoredRow::Kind::Text) return false;
      QByteArrayView t = row.text(i);
      // Printable ASCII: its own byte in Windows-1252, no line end, and no
      // white space but the blank.
      for (char c : t)
        if (c < 0x20 || c > 0x7E) return false;
      while (!t.isEmpty() && t.back() == ' ') t.chop(1);
      if (t.size() > f.width) t.truncate(f.width);
      o.line.append(t.data(), t.size());
      if (o.summed)
        for (char c : t) o.sum += static_cast<unsigned char>(c);
      o.blanks(f.width - t.size());
      return true;
    }
    case schema::Type::N: {
      // Decimals need the rounding that field() does. A null integer is written as 0,
      // right-aligned like other numbers.
      if (f.decimals != 0 || (kind != StoredRow::Kind::Integer && kind != StoredRow::Kind::Null)) return false;
      const QByteArray digits = QByteArray::number(kind == StoredRow::Kind::Null ? qint64(0) : row.integer(i));
      if (digits.size() < f.width) o.blanks(f.width - digits.size());
      o.put(digits);
      return true;
    }
    case schema::Type::D: {
      if (kind == StoredRow::Kind::Null) {
        empty(o, 8, kEmptyDateSum);
        return true;
      }
      if (kind != StoredRow::Kind::Text) return false;
      const QDate x = storedDate(row.text(i));
      if (!x.isValid() || x.year() <= 0) return false;
      date(o, x.year(), x.month(), x.day());
      return true;
    }
    case schema::Type::T: {
      if (kind == StoredRow::Kind::Null) {
        empty(o, 14, kEmptyStampSum);
        return true;
      }
      if (kind != StoredRow::Kind::Text) return false;
      const QByteArrayView t = row.text(i);
      // The length is tested first, so the positions after it exist. The form is a ten-character
      // date, a blank and hh:mm:ss; anything else goes through its value.
      if (t.size() != 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
      const QDate day = storedDate(t.first(10));
      const int h = digitsAt(t, 11, 2), mi = digitsAt(t, 14, 2), sec = digitsAt(t, 17, 2);
      if (!day.isValid() || day.year() <= 0 || h < 0 || mi < 0 || sec < 0 || !QTime::isValid(h, mi, sec))
        return false;
      stamp(o, day.year(), day.month(), day.day(), h, mi, sec);
      return true;
    }
  }
  return false;
}

}  // namespace

qint64 LineWriter::appendFields(const Layout& layout, const StoredRow& row, QByteArray& out) {
  qint64 sum = 0;
  // The last field is the control column. It is neither written nor summed here: the sum is
  // returned for the caller to place.
  const int control = int(layout.table.fields.size()) - 1;
  const int columns = row.columns();
  for (int i = 0; i < control; ++i) {
    Out o{out, sum, bool(layout.summed[i])};
    const schema::Field& f = layout.table.fields[i];
    if (i < columns) {
      if (!storedField(o, f, row, i)) field(o, f, row.value(i));
    } else {
      // A row with fewer columns than the layout has its remaining fields written as nulls, so the
      // line keeps its shape.
      field(o, f, QVariant());
    }
  }
  return sum;
}

void LineWriter::write(const StoredRow& row) {
  const qint64 sum = appendFields(layout_, row, buffer_);
  const QByteArray digits = QByteArray::number(sum);
  // The control column is right-aligned in 10 characters: a sum of 15234 gets five blanks before
  // it. append() must lay it out alike.
  if (digits.size() < 10) buffer_.append(10 - digits.size(), ' ');
  buffer_.append(digits);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushAt) flush();
}

// controlSum in the codec calls this too, so a change to what is summed here also changes which
// lines readLine accepts.
qint64 LineWriter::appendFields(const Layout& layout, const QVariantList& values, QByteArray& out) {
  qint64 sum = 0;
  const int control = int(layout.table.fields.size()) - 1;
  for (int i = 0; i < control; ++i) {
    Out o{out, sum, bool(layout.summed[i])};
    field(o, layout.table.fields[i], i < values.size() ? values[i] : QVariant());
  }
  return sum;
}

void LineWriter::append(const Layout& layout, const QVariantList& values, QByteArray& out) {
  const qint64 sum = appendFields(layout, values, out);
  const QByteArray digits = QByteArray::number(sum);
  if (digits.size() < 10) out.append(10 - digits.size(), ' ');
  out.append(digits);
  out.append("\r\n");
}

void LineWriter::write(const QVariantList& values) {
  append(layout_, values, buffer_);
  if (buffer_.size() >= kFlushAt) flush();
}

void LineWriter::flush() {
  if (buffer_.isEmpty()) return;
  // A short write counts as a failure. buffer_ is cleared only after a full write, so it still
  // holds all its lines when this throws.
  if (device_.write(buffer_) != buffer_.size()) {
    // errno is taken before any other call can change it. A device that is not a file is reported
    // with an empty name.
    const int why = errno;
    const auto* file = qobject_cast<const QFileDevice*>(&device_);
    throw Error::write(writefailure::fileMessage(file ? file->fileName() : QString(), why));
  }
  buffer_.clear();
}

}  // namespace cal::exchange
