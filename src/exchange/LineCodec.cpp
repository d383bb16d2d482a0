#include "exchange/LineCodec.h"

#include <QBuffer>
#include <QHash>

#include "exchange/LineWriter.h"
#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "store/Database.h"

namespace cal::exchange {
namespace {

// A line end inside a text would split its row; it travels as a blank, and
// the sum is taken over the text as it travels, so the receiver sums the very
// text it reads.
QString oneLine(QString s) {
  for (QChar& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

QString dateDigits(const QDate& d) {
  return QString::number(d.year()).rightJustified(4, '0') + twoDigits(d.month()) + twoDigits(d.day());
}

QString dateSlashes(const QDate& d) {
  return twoDigits(d.day()) + '/' + twoDigits(d.month()) + '/' + QString::number(d.year()).rightJustified(4, '0');
}

// Stored dates and stamps are calendar values: their parts are read as they
// are, never through a time zone.
QDate dateOf(const QVariant& v) { return v.toDate(); }
QDateTime stampOf(const QVariant& v) { return v.toDateTime(); }

}  // namespace

QString lineText(const schema::Field& f, const QVariant& v) {
  switch (f.type) {
    case schema::Type::C: return oneLine(v.toString()).leftJustified(f.width, ' ', true);
    case schema::Type::N:
      return (f.decimals ? QString::number(v.toDouble(), 'f', f.decimals) : QString::number(v.toLongLong()))
          .rightJustified(f.width, ' ');
    case schema::Type::D: {
      const QDate d = dateOf(v);
      return d.isValid() ? dateDigits(d) : QString(8, ' ');
    }
    case schema::Type::T: {
      const QDateTime t = stampOf(v);
      if (!t.isValid()) return QString(14, ' ');
      const QTime tm = t.time();
      return dateDigits(t.date()) + twoDigits(tm.hour()) + twoDigits(tm.minute()) + twoDigits(tm.second());
    }
  }
  return {};
}

QString sumText(const schema::Field& f, const QVariant& v) {
  switch (f.type) {
    case schema::Type::D: {
      const QDate d = dateOf(v);
      return d.isValid() ? dateSlashes(d) : QString(kEmptyDateSum);
    }
    case schema::Type::T: {
      const QDateTime t = stampOf(v);
      if (!t.isValid()) return QString(kEmptyStampSum);
      const QTime tm = t.time();
      const int h12 = tm.hour() % 12 == 0 ? 12 : tm.hour() % 12;
      return dateSlashes(t.date()) + ' ' + twoDigits(h12) + ':' + twoDigits(tm.minute()) + ':' +
             twoDigits(tm.second()) + (tm.hour() < 12 ? " AM" : " PM");
    }
    default: return lineText(f, v);
  }
}

qint64 controlSum(const Layout& l, const Record& row) {
  // The writer's encoder: a read line is summed exactly as a written one.
  thread_local QByteArray scratch;
  scratch.resize(0);
  return LineWriter::appendFields(l, row.values(), scratch);
}

QByteArray writeLine(const Layout& l, const Record& row) {
  QByteArray line;
  line.reserve(l.length + 2);
  LineWriter::append(l, row.values(), line);
  return line;
}

namespace {

// -?(digits[.digits?] | .digits), as a line's number is written.
bool isNumber(QStringView t) {
  qsizetype i = t.startsWith(u'-') ? 1 : 0;
  qsizetype before = 0, after = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u'.' && !point) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      ++(point ? after : before);
    } else {
      return false;
    }
  }
  return before > 0 || after > 0;
}

// yyyyMMdd and hhmmss when they are plain digits, else what Qt's parser
// reads: the parser is the slow part of reading a line.
int digits(QStringView s) {
  int v = 0;
  for (QChar c : s) {
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

QDate lineDate(const QString& text) {
  if (text.size() == 8) {
    const int y = digits(QStringView(text).left(4)), m = digits(QStringView(text).mid(4, 2)),
              d = digits(QStringView(text).mid(6, 2));
    if (y >= 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d)) return QDate(y, m, d);
  }
  return QDate::fromString(text, "yyyyMMdd");
}

QTime lineTime(const QString& text) {
  if (text.size() == 6) {
    const int h = digits(QStringView(text).left(2)), m = digits(QStringView(text).mid(2, 2)),
              s = digits(QStringView(text).mid(4, 2));
    if (h >= 0 && m >= 0 && s >= 0 && QTime::isValid(h, m, s)) return QTime(h, m, s);
  }
  return QTime::fromString(text, "hhmmss");
}

// A field that does not parse; why only when asked, since a line tells only
// its first problem and spelling out the others would cost more than reading.
template <typename Why>
bool refuse(QString* why, Why text) {
  if (why) *why = text();
  return false;
}

bool readField(const schema::Field& f, const QString& text, QVariant& out, QString* why) {
  const QString t = text.trimmed();
  switch (f.type) {
    case schema::Type::C:
      // A NUL ends the text for most other programs, which would show and
      // compare it cut there.
      if (text.contains(QChar(0)))
        return refuse(why, [&] { return QString("El campo %1 tiene un carácter nulo").arg(f.name); });
      out = text;
      return true;
    case schema::Type::N: {
      // A blank number is 0; a blank control column is the unchecked 0 that
      // other installations' files rely on.
      if (t.isEmpty()) {
        out = 0;
        return true;
      }
      if (!isNumber(t) || (f.decimals == 0 && t.contains('.')))
        return refuse(why, [&] { return QString("El campo %1 no es un número: \"%2\"").arg(f.name, t); });
      out = f.decimals ? QVariant(t.toDouble()) : QVariant(t.toLongLong());
      return true;
    }
    case schema::Type::D: {
      if (t.isEmpty()) return true;
      const QDate d = lineDate(text);
      if (!d.isValid())
        return refuse(why, [&] { return QString("El campo %1 no es una fecha: \"%2\"").arg(f.name, text); });
      out = d;
      return true;
    }
    case schema::Type::T: {
      if (t.isEmpty()) return true;
      const QDate d = lineDate(text.left(8));
      const QTime tm = lineTime(text.mid(8));
      if (!d.isValid() || !tm.isValid())
        return refuse(why, [&] { return QString("El campo %1 no es una fecha y hora: \"%2\"").arg(f.name, text); });
      out = datetext::stamp(d, tm);
      return true;
    }
  }
  return true;
}

// The layout's blank row, made once: every line read starts from a copy.
const Record& blankRow(const Layout& l) {
  thread_local QHash<const Layout*, Record> rows;
  auto it = rows.find(&l);
  if (it == rows.end() || it->table().name != l.table.name || it->values().size() != l.table.fields.size())
    it = rows.insert(&l, Record(l.table));
  return *it;
}

}  // namespace

ReadLine readLine(const Layout& l, const QByteArray& line) {
  ReadLine r;
  r.row = blankRow(l);
  const QString text = cp1252::decode(line);
  if (text.size() != l.length)
    r.reason = QString("La línea tiene %1 caracteres y debe tener %2").arg(text.size()).arg(l.length);
  for (int i = 0; i < l.table.fields.size(); ++i) {
    const schema::Field& f = l.table.fields[i];
    const QString part = text.mid(l.offsets[i], lineWidth(f));
    if (part.size() < lineWidth(f) && f.type != schema::Type::C) continue;  // a short line
    QVariant v;
    QString* why = r.reason.isEmpty() ? &r.reason : nullptr;
    bool ok = readField(f, part, v, why);
    if (ok) {
      try {
        Database::checkFits(l.table, f, Record::normalise(f, v));
      } catch (const Error&) {
        ok = refuse(why, [&] { return QString("El campo %1 no cabe en su ancho: \"%2\"").arg(f.name, part.trimmed()); });
      }
    }
    if (ok) r.row.setAt(i, v);
  }
  if (!r.reason.isEmpty()) return r;
  const qint64 control = r.row.integer(kControl);
  const qint64 sum = controlSum(l, r.row);
  r.accepted = control == 0 || control == sum;
  if (!r.accepted) r.reason = QString("La suma de control es %1 y debe ser %2").arg(control).arg(sum);
  return r;
}

QByteArray LineReader::readRaw() {
  // In pieces of a stack buffer: a line read whole is first given room for
  // the device's whole buffer, which costs more than the line.
  QByteArray read;
  char piece[512];
  qint64 n;
  bool first = true;
  while ((n = device_.readLine(piece, sizeof piece)) > 0) {
    // An empty line costs no allocation: a file may hold millions of them.
    if (first && piece[n - 1] == '\n' && (n == 1 || (n == 2 && piece[0] == '\r'))) return read;
    first = false;
    read.append(piece, qsizetype(n));
    if (piece[n - 1] == '\n') break;
  }
  if (read.endsWith('\n')) read.chop(1);
  if (read.endsWith('\r')) read.chop(1);
  return read;
}

bool LineReader::next(QByteArray& line) {
  if (empties_ > 0) {
    --empties_;
    line.clear();
    return true;
  }
  if (hasAfter_) {
    hasAfter_ = false;
    line = std::move(after_);
    after_ = QByteArray();
    return true;
  }
  if (replay_ > 0) {
    --replay_;
    line = readRaw();
    return true;
  }
  const qint64 start = device_.pos();
  qint64 held = 0;
  bool endByte = false;
  for (;;) {
    if (device_.atEnd()) return false;  // only empty lines and an end-of-file byte were left
    line = readRaw();
    if (!line.isEmpty() && line != "\x1a") break;
    if (!line.isEmpty()) endByte = true;
    ++held;
  }
  if (held == 0) return true;
  if (!endByte) {
    // Empty lines only: they are handed on from their count, then this line.
    after_ = std::move(line);
    hasAfter_ = true;
    empties_ = held - 1;
    line.clear();
    return true;
  }
  if (!device_.seek(start)) throw Error("No se puede leer el archivo");
  replay_ = held;  // the other held lines, then the line that ended them
  line = readRaw();
  return true;
}

QList<QByteArray> splitLines(const QByteArray& content) {
  QByteArray copy = content;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  LineReader reader(buffer);
  QList<QByteArray> lines;
  QByteArray line;
  while (reader.next(line)) lines.append(line);
  return lines;
}

}  // namespace cal::exchange
