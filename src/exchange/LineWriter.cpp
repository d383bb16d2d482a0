#include "exchange/LineWriter.h"

#include <QDate>
#include <QDateTime>

#include "exchange/LineCodec.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "store/Record.h"

namespace cal::exchange {
namespace {

constexpr qsizetype kFlushAt = 1 << 18;

// The bytes of one field: appended to the line, and added to the sum when the
// field is summed.
struct Out {
  QByteArray& line;
  qint64& sum;
  bool summed;

  void put(char c) {
    line.append(c);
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
  void add(const QByteArray& bytes) {
    for (char c : bytes) sum += static_cast<unsigned char>(c);
  }
};

// Digits of the stored text at [from, from + n), or -1.
int digitsAt(QStringView s, qsizetype from, qsizetype n) {
  int v = 0;
  for (qsizetype i = from; i < from + n; ++i) {
    const char16_t c = s[i].unicode();
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "yyyy-MM-dd" as the store writes a date; false for anything else.
bool storedDate(QStringView s, int& y, int& m, int& d) {
  if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return false;
  y = digitsAt(s, 0, 4);
  m = digitsAt(s, 5, 2);
  d = digitsAt(s, 8, 2);
  return y >= 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d);
}

// "yyyy-MM-dd hh:mm:ss" as the store writes a date-time.
bool storedStamp(QStringView s, int& y, int& mo, int& d, int& h, int& mi, int& sec) {
  if (s.size() != 19 || s[10] != u' ' || s[13] != u':' || s[16] != u':' || !storedDate(s.left(10), y, mo, d))
    return false;
  h = digitsAt(s, 11, 2);
  mi = digitsAt(s, 14, 2);
  sec = digitsAt(s, 17, 2);
  return h >= 0 && mi >= 0 && sec >= 0 && QTime::isValid(h, mi, sec);
}

void two(QByteArray& b, int n) {
  b.append(char('0' + n / 10 % 10));
  b.append(char('0' + n % 10));
}

void four(QByteArray& b, int n) {
  two(b, n / 100);
  two(b, n % 100);
}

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
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].isSpace()) --n;
  if (n > width) n = width;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    o.put(c == u'\r' || c == u'\n' ? ' ' : cp1252::byteOf(c));
  }
  o.blanks(width - n);
}

// An unset date or date-time: blanks in the line, its punctuation in the sum.
void empty(Out& o, int width, const char* summedAs) {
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
      int y, m, d;
      if (v.typeId() == QMetaType::QString && v.toString().size() == 10 && storedDate(v.toString(), y, m, d))
        return date(o, y, m, d);
      if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
        const QDate x = v.toDate();
        if (x.year() > 0 && x.year() <= 9999) return date(o, x.year(), x.month(), x.day());
      }
      break;
    }
    case schema::Type::T: {
      if (v.isNull()) return empty(o, 14, kEmptyStampSum);
      int y, mo, d, h, mi, s;
      if (v.typeId() == QMetaType::QString && storedStamp(v.toString(), y, mo, d, h, mi, s))
        return stamp(o, y, mo, d, h, mi, s);
      if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()) {
        const QDateTime x = v.toDateTime();
        const QTime t = x.time();
        if (x.date().year() > 0 && x.date().year() <= 9999 && t.msec() == 0)
          return stamp(o, x.date().year(), x.date().month(), x.date().day(), t.hour(), t.minute(), t.second());
      }
      break;
    }
  }
  other(o, f, v);
}

}  // namespace

void LineWriter::append(const Layout& layout, const QVariantList& values, QByteArray& out) {
  qint64 sum = 0;
  const int control = int(layout.table.fields.size()) - 1;
  for (int i = 0; i < control; ++i) {
    Out o{out, sum, bool(layout.summed[i])};
    field(o, layout.table.fields[i], i < values.size() ? values[i] : QVariant());
  }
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
  if (device_.write(buffer_) != buffer_.size()) throw Error("No se puede escribir el archivo: " + device_.errorString());
  buffer_.clear();
}

}  // namespace cal::exchange
