#include "platform/Dbf.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <cmath>

#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Error.h"

namespace cal::dbf {
namespace {

constexpr char kCodePage1252 = 0x03;

void put16(QByteArray& b, int at, quint16 v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
quint32 get32(const QByteArray& b, int at) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
  return v;
}
quint16 get16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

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

QVariant value(const Field& f, const QByteArray& raw) {
  switch (f.type) {
    case 'C': {
      QString s = cp1252::decode(raw);
      qsizetype n = s.size();
      while (n > 0 && (s[n - 1] == QLatin1Char(' ') || s[n - 1] == QChar(0))) --n;
      return s.left(n);
    }
    case 'N':
    case 'F': {
      QByteArray t = raw.trimmed();
      if (t.isEmpty() || t.startsWith('*')) return f.decimals > 0 ? QVariant(0.0) : QVariant(qint64(0));
      if (f.decimals > 0) return t.toDouble();
      return t.toLongLong();
    }
    case 'D': {
      QDate d = QDate::fromString(QString::fromLatin1(raw), "yyyyMMdd");
      return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    case 'L': {
      char c = raw.isEmpty() ? '?' : raw[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
      return QVariant(QMetaType::fromType<bool>());
    }
    case 'T': {
      quint32 jd = get32(raw, 0), ms = get32(raw, 4);
      if (jd == 0) return QVariant(QMetaType::fromType<QDateTime>());
      return datetext::stamp(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
    }
    default:
      return cp1252::decode(raw);
  }
}

}  // namespace

void write(const QString& path, const Table& table) {
  bool hasDateTime = false;
  int recordSize = 1;
  for (const Field& f : table.fields) {
    if (f.type == 'T') hasDateTime = true;
    recordSize += f.width;
  }
  const int backlink = hasDateTime ? 263 : 0;
  const int headerSize = 32 + 32 * int(table.fields.size()) + 1 + backlink;

  QByteArray header(32, '\0');
  header[0] = char(hasDateTime ? 0x30 : 0x03);
  QDate today = QDate::currentDate();
  header[1] = char(today.year() % 100);
  header[2] = char(today.month());
  header[3] = char(today.day());
  put32(header, 4, quint32(table.records.size()));
  put16(header, 8, quint16(headerSize));
  put16(header, 10, quint16(recordSize));
  header[29] = kCodePage1252;

  int offset = 1;
  for (const Field& f : table.fields) {
    QByteArray d(32, '\0');
    QByteArray name = f.name.toUpper().toLatin1().left(10);
    d.replace(0, name.size(), name);
    d[11] = f.type;
    put32(d, 12, quint32(offset));
    d[16] = char(f.width);
    d[17] = char(f.decimals);
    header.append(d);
    offset += f.width;
  }
  header.append('\r');
  header.append(QByteArray(backlink, '\0'));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw Error("No se puede escribir el archivo " + path);
  file.write(header);
  for (const QVariantList& rec : table.records) {
    QByteArray row(1, ' ');
    for (int i = 0; i < table.fields.size(); ++i) row.append(cell(table.fields[i], i < rec.size() ? rec[i] : QVariant()));
    file.write(row);
  }
  file.write(QByteArray(1, '\x1A'));
  if (!file.commit()) throw Error("No se puede escribir el archivo " + path);
}

Table read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Error("No se puede leer el archivo " + path);
  QByteArray data = file.readAll();
  const QString damaged = "El archivo " + path + " está dañado";
  if (data.size() < 33) throw Error(damaged);
  const quint32 count = get32(data, 4);
  const int headerSize = get16(data, 8);
  const int recordSize = get16(data, 10);
  if (headerSize > data.size() || recordSize < 1) throw Error(damaged);

  Table t;
  int offset = 1;
  for (int at = 32; at + 32 <= headerSize && data[at] != '\r'; at += 32) {
    Field f;
    f.name = QString::fromLatin1(data.mid(at, 11).split('\0').first()).toLower();
    f.type = data[at + 11];
    f.width = quint8(data[at + 16]);
    f.decimals = quint8(data[at + 17]);
    t.fields.append(f);
    offset += f.width;
  }
  if (offset != recordSize) throw Error(damaged);
  if (qint64(headerSize) + qint64(count) * recordSize > data.size()) throw Error(damaged);

  for (quint32 r = 0; r < count; ++r) {
    const int at = headerSize + int(r) * recordSize;
    if (data[at] == '*') continue;
    QVariantList rec;
    int pos = at + 1;
    for (const Field& f : t.fields) {
      rec.append(value(f, data.mid(pos, f.width)));
      pos += f.width;
    }
    t.records.append(rec);
  }
  return t;
}

}  // namespace cal::dbf
