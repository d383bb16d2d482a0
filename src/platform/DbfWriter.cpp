#include "platform/DbfWriter.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Error.h"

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

QByteArray cell(const Field& f, const QVariant& v) {
  QByteArray out;
  switch (f.type) {
    case 'C': {
      out = cp1252::encode(v.toString()).left(f.width);
      out.append(QByteArray(f.width - out.size(), ' '));
      break;
    }
    case 'N': {
      QString s;
      if (f.decimals > 0)
        s = QString::number(v.toDouble(), 'f', f.decimals);
      else
        s = QString::number(qint64(std::llround(v.toDouble())));
      if (s.size() > f.width) s = QString(f.width, '*');
      out = s.rightJustified(f.width, ' ').toLatin1();
      break;
    }
    case 'D': {
      QDate d = v.toDate();
      out = d.isValid() ? d.toString("yyyyMMdd").toLatin1() : QByteArray(8, ' ');
      break;
    }
    case 'L':
      out = QByteArray(1, v.isNull() ? '?' : (v.toBool() ? 'T' : 'F'));
      break;
    case 'T': {
      out = QByteArray(8, '\0');
      // The calendar fields as held: a local time the zone skips is kept too.
      const QDateTime t = v.toDateTime();
      if (t.date().isValid()) {
        qint64 jd = t.date().toJulianDay();
        qint64 ms = t.time().msecsSinceStartOfDay();
        put32(out, 0, quint32(jd));
        put32(out, 4, quint32(ms));
      }
      break;
    }
    default:
      throw Error(QString("Tipo de campo no admitido: %1").arg(f.type));
  }
  return out;
}

QByteArray header(const QList<Field>& fields, quint32 count) {
  bool hasDateTime = false;
  int recordSize = 1;
  for (const Field& f : fields) {
    if (f.type == 'T') hasDateTime = true;
    recordSize += f.width;
  }
  const int backlink = hasDateTime ? 263 : 0;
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
  if (!file_.open(QIODevice::WriteOnly)) throw Error("No se puede escribir el archivo " + path_);
  buffer_ = header(fields_, 0);
  buffer_.reserve(kBufferSize + 4096);
}

void Writer::add(const QVariantList& values) {
  buffer_.append(' ');
  for (int i = 0; i < fields_.size(); ++i) buffer_.append(cell(fields_[i], i < values.size() ? values[i] : QVariant()));
  ++count_;
  if (buffer_.size() >= kBufferSize) flush();
}

void Writer::flush() {
  if (file_.write(buffer_) != buffer_.size()) throw Error("No se puede escribir el archivo " + path_);
  buffer_.clear();
}

void Writer::finish() {
  buffer_.append('\x1A');
  flush();
  // The count is known only now; the header's other bytes are unchanged.
  QByteArray n(4, '\0');
  put32(n, 0, count_);
  if (!file_.seek(4) || file_.write(n) != 4 || !file_.commit())
    throw Error("No se puede escribir el archivo " + path_);
}

}  // namespace cal::dbf
