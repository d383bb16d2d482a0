#include "platform/Dbf.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/DbfWriter.h"
#include "platform/Error.h"

namespace cal::dbf {
namespace {

quint32 get32(const QByteArray& b, int at) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
  return v;
}
quint16 get16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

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
  Writer w(path, table.fields);
  for (const QVariantList& rec : table.records) w.add(rec);
  w.finish();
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
