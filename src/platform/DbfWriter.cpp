/*
 * Collects a table in a memory buffer and spills it to disk in chunks. The constructor buffers a
 * header with a count of zero, each added row appends a one-byte mark and its cells, and the
 * buffer is written out once it reaches kBufferSize. finish() writes what remains, then goes back
 * to put the real count in the header. The header states a record length summed from the field
 * widths, so the cells must add up to it.
 */
#include "platform/DbfWriter.h"

#include <QDir>
#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cerrno>

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/WriteFailure.h"

namespace cal::dbf {
namespace {

constexpr char kCodePage1252 = 0x03;
constexpr qsizetype kBufferSize = 1 << 18;

void put16(QByteArray& b, int at, quint16 v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A number right-aligned in its width; a number wider than its field is
// stars, as other programs write it.
void putNumber(QByteArray& out, const Field& f, const char* text, qsizetype n) {
  if (n > f.width) {
    out.append(f.width, '*');
    return;
  }
  out.append(f.width - n, ' ');
  out.append(text, n);
}

}  // namespace

// C and N cells fill f.width, but D and T take 8 bytes and L one whatever f.width says, so such
// fields must be declared with those widths or the cells after them shift.
void appendCell(QByteArray& out, const Field& f, const QVariant& v) {
  switch (f.type) {
    case 'C': {
      const QString s = v.toString();
      const QStringView head = QStringView(s).left(f.width);
      cp1252::encodeInto(head, out);
      // Counting characters here pads the right number of bytes because Windows-1252 uses one byte
      // per character.
      out.append(f.width - head.size(), ' ');
      return;
    }
    case 'N': {
      char text[400];
      std::to_chars_result r;
      if (f.decimals > 0)
        r = std::to_chars(text, text + sizeof text, v.toDouble(), std::chars_format::fixed, f.decimals);
      else
        r = std::to_chars(text, text + sizeof text, qint64(std::llround(v.toDouble())));
      if (r.ec != std::errc()) {
        out.append(f.width, '*');
        return;
      }
      // With width 8 and 2 decimals, 12.5 becomes "12.50" after three spaces.
      putNumber(out, f, text, r.ptr - text);
      return;
    }
    case 'D': {
      const QDate d = v.toDate();
      if (!d.isValid()) {
        out.append(8, ' ');
      } else if (d.year() >= 1 && d.year() <= 9999) {
        char text[9];
        std::snprintf(text, sizeof text, "%04d%02d%02d", d.year(), d.month(), d.day());
        out.append(text, 8);
      } else {
        out.append(d.toString("yyyyMMdd").toLatin1().leftJustified(8, ' ', true));
      }
      return;
    }
    case 'L':
      out.append(v.isNull() ? '?' : (v.toBool() ? 'T' : 'F'));
      return;
    case 'T': {
      QByteArray cell(8, '\0');
      // The calendar fields as held: a local time the zone skips is kept too.
      const QDateTime t = v.toDateTime();
      if (t.date().isValid()) {
        put32(cell, 0, quint32(t.date().toJulianDay()));
        put32(cell, 4, quint32(t.time().msecsSinceStartOfDay()));
      }
      out.append(cell);
      return;
    }
    default:
      throw Error(QString("Tipo de campo no admitido: %1").arg(f.type));
  }
}

namespace {

QByteArray header(const QList<Field>& fields, quint32 count) {
  bool hasDateTime = false;
  // Starts at 1 for the mark byte that add() and addRecord() put before the cells; the field
  // offsets below start at 1 for the same reason.
  int recordSize = 1;
  for (const Field& f : fields) {
    if (f.type == 'T') hasDateTime = true;
    recordSize += f.width;
  }
  const int backlink = hasDateTime ? 263 : 0;
  // Two fields give 32 + 64 + 1 = 97 bytes, or 360 when one of them is a 'T'.
  const int headerSize = 32 + 32 * int(fields.size()) + 1 + backlink;

  QByteArray out(32, '\0');
  out[0] = char(hasDateTime ? 0x30 : 0x03);
  QDate today = QDate::currentDate();
  out[1] = char(today.year() % 100);
  out[2] = char(today.month());
  out[3] = char(today.day());
  put32(out, 4, count);
  put16(out, 8, quint16(headerSize));
  put16(out, 10, quint16(recordSize));
  out[29] = kCodePage1252;

  int offset = 1;
  for (const Field& f : fields) {
    QByteArray d(32, '\0');
    // Ten bytes at most, so the eleventh stays zero and ends the name.
    QByteArray name = f.name.toUpper().toLatin1().left(10);
    d.replace(0, name.size(), name);
    d[11] = f.type;
    put32(d, 12, quint32(offset));
    d[16] = char(f.width);
    d[17] = char(f.decimals);
    out.append(d);
    offset += f.width;
  }
  out.append('\r');
  out.append(QByteArray(backlink, '\0'));
  return out;
}

}  // namespace

Writer::Writer(const QString& path, const QList<Field>& fields) : path_(path), fields_(fields), file_(path) {
  if (!file_.open(QIODevice::WriteOnly)) throw Error::write(writefailure::fileMessage(path_, errno));
  // The buffer grows with what is written, up to its size: a small table
  // takes no more room than itself.
  buffer_ = header(fields_, 0);
}

void Writer::add(const QVariantList& values) {
  buffer_.append(' ');
  // A row shorter than the field list is filled up with null values, and values past the last
  // field are ignored.
  for (int i = 0; i < fields_.size(); ++i) appendCell(buffer_, fields_[i], i < values.size() ? values[i] : QVariant());
  ++count_;
  if (buffer_.size() >= kBufferSize) flush();
}

void Writer::addRecord(QByteArrayView cells) {
  buffer_.append(' ');
  // The length is not checked: the caller must pass exactly the sum of the field widths.
  buffer_.append(cells);
  ++count_;
  if (buffer_.size() >= kBufferSize) flush();
}

void Writer::flush() {
  if (file_.write(buffer_) != buffer_.size()) throw Error::write(writefailure::fileMessage(path_, errno));
  buffer_.resize(0);  // keeps its room for the next rows
}

void Writer::finish() {
  buffer_.append('\x1A');
  // The remaining rows must go out before the seek below, which moves the write position back into
  // the header.
  flush();
  // The count is known only now; the header's other bytes are unchanged.
  QByteArray n(4, '\0');
  put32(n, 0, count_);
  if (!file_.seek(4) || file_.write(n) != 4 || !file_.commit())
    throw Error::write(writefailure::fileMessage(path_, errno));
}

}  // namespace cal::dbf
