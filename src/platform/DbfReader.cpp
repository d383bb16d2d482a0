/*
 * Reads a DBF table record by record, decoding each field into a QVariant by its type. The
 * constructor parses the header and refuses a file whose size disagrees with it. next and skip
 * then walk the records through a buffer that fill tops up, and seek moves to another record. They
 * share next_, the number of the record to read, and at_, its offset in the buffer, which have to
 * move together.
 */
#include "platform/DbfReader.h"

#include <QDir>
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>

#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Error.h"

namespace cal::dbf {
namespace {

// 256 KiB per read, so many small records cost one file access.
constexpr qsizetype kBufferSize = 1 << 18;

// Low byte first: 2C 01 00 00 gives 300. The quint8 cast keeps a byte above 7F from being
// sign-extended and spoiling the higher bits.
quint32 get32(const char* b) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[i]);
  return v;
}
quint16 get16(const char* b) { return quint16(quint8(b[0]) | (quint8(b[1]) << 8)); }

// The blanks QByteArray::trimmed() takes off.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// An optional minus, digits, and (with decimals) one point among them.
bool plainNumber(const char* from, const char* to, bool decimals) {
  // A minus alone is refused in the end, since `digit` stays false. "-12.5" passes with decimals;
  // "1.2.3" and "+5" do not and take the general reading.
  if (from < to && *from == '-') ++from;
  bool digit = false, point = false;
  for (; from < to; ++from) {
    if (*from >= '0' && *from <= '9') {
      digit = true;
    } else if (*from == '.' && decimals && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Does no checking: the caller must have made sure that all n characters are digits.
int digitsAt(const char* at, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (at[i] - '0');
  return v;
}

// Decodes the f.width bytes at `raw`. Empty dates, logicals and date-times become nulls that keep
// their type, whereas an empty number becomes zero.
QVariant value(const Field& f, const char* raw) {
  switch (f.type) {
    case 'C': {
      // Only trailing blanks and zero bytes go; leading blanks belong to the text. fromRawData
      // makes no copy, which holds because the text is decoded before the buffer can change.
      qsizetype n = f.width;
      while (n > 0 && (raw[n - 1] == ' ' || raw[n - 1] == '\0')) --n;
      return cp1252::decode(QByteArray::fromRawData(raw, n));
    }
    case 'N':
    case 'F': {
      const char* from = raw;
      const char* to = raw + f.width;
      while (from < to && isBlank(*from)) ++from;
      while (to > from && isBlank(to[-1])) --to;
      // A field of blanks, or one starting with an asterisk, reads as 0, as a double or an integer
      // according to the declared decimals.
      if (from == to || *from == '*') return f.decimals > 0 ? QVariant(0.0) : QVariant(qint64(0));
      // Plain digits, the way this program and most others write them, are
      // read without a copy; anything else takes the general reading.
      if (plainNumber(from, to, f.decimals > 0)) {
        if (f.decimals > 0) {
          double x = 0;
          if (std::from_chars(from, to, x).ptr == to) return x;
        } else {
          qint64 n = 0;
          // Accepted only when the whole text was used and the number fits in 64 bits.
          const auto [end, ec] = std::from_chars(from, to, n);
          if (end == to && ec == std::errc()) return n;
        }
      }
      const QByteArray t(from, to - from);
      if (f.decimals > 0) return t.toDouble();
      return t.toLongLong();
    }
    case 'D': {
      QDate d;
      if (f.width == 8 && std::all_of(raw, raw + 8, [](char c) { return c >= '0' && c <= '9'; }))
        d = QDate(digitsAt(raw, 4), digitsAt(raw + 4, 2), digitsAt(raw + 6, 2));
      else
        d = QDate::fromString(QString::fromLatin1(raw, f.width), "yyyyMMdd");
      // An impossible day such as 20240230 ends as a null date, just like a blank field.
      return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    case 'L': {
      const char c = f.width > 0 ? raw[0] : '?';
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
      // Any other mark, such as "?" or a blank, means neither true nor false.
      return QVariant(QMetaType::fromType<bool>());
    }
    case 'T': {
      if (f.width < 8) return QVariant(QMetaType::fromType<QDateTime>());
      // The day number comes first, then the milliseconds since midnight: 2451545 and 43200000
      // give 2000-01-01 12:00:00. Day 0 stands for an empty field.
      const quint32 jd = get32(raw), ms = get32(raw + 4);
      if (jd == 0) return QVariant(QMetaType::fromType<QDateTime>());
      return datetext::stamp(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
    }
    default:
      // Unknown types come out as text at full width, with their trailing blanks.
      return cp1252::decode(QByteArray(raw, f.width));
  }
}

}  // namespace

Reader::Reader(const QString& path) : path_(path), file_(path) {
  if (!file_.open(QIODevice::ReadOnly)) throw Error("No se puede leer el archivo " + QDir::toNativeSeparators(path));
  const QByteArray head = file_.read(32);
  if (head.size() < 32) throw Damaged(path, "es más corto que un encabezado");
  count_ = get32(head.constData() + 4);
  headerSize_ = get16(head.constData() + 8);
  recordSize_ = get16(head.constData() + 10);
  codePage_ = quint8(head[29]);
  // The smallest header is the 32 fixed bytes plus one terminator, and a record has at least its
  // deletion mark. Past this check recordSize_ is not zero, so checkSize can divide by it.
  if (headerSize_ < 33 || recordSize_ < 1) throw Damaged(path, "su encabezado no es el de una tabla");
  const QByteArray descriptors = file_.read(headerSize_ - 32);
  if (descriptors.size() < headerSize_ - 32) throw Damaged(path, "su encabezado está cortado");
  // Starts at 1 for the deletion mark before the fields: widths 10 and 8 need a record size of 19.
  // Were the sum different, next would cut the fields at wrong places or read beyond the record.
  int offset = 1;
  // Stops at the carriage return that closes the descriptors or when fewer than 32 bytes are left,
  // so header bytes after the terminator are not taken for fields.
  for (int at = 0; at + 32 <= descriptors.size() && descriptors[at] != '\r'; at += 32) {
    const char* d = descriptors.constData() + at;
    Field f;
    // The name fills up to 11 bytes and ends at the first zero byte. Lower case makes it
    // independent of how the file spells it.
    f.name = QString::fromLatin1(QByteArray(d, 11).split('\0').first()).toLower();
    f.type = d[11];
    f.width = quint8(d[16]);
    f.decimals = quint8(d[17]);
    fields_.append(f);
    offset += f.width;
  }
  if (offset != recordSize_) throw Damaged(path, "sus campos no suman el largo de sus registros");
  checkSize();
}

// The header's count is the one other programs most often leave behind: a
// file that holds more records than it says loses the rest as surely as a
// file cut short loses its tail, so only a size that agrees is read.
void Reader::checkSize() {
  const qint64 size = file_.size();
  const qint64 body = size - headerSize_;
  char last = 0;
  const bool endMark = body > 0 && file_.seek(size - 1) && file_.getChar(&last) && last == '\x1A';
  // Looking at the last byte moved the file position; this returns it to the first record, where
  // fill expects to begin.
  if (!file_.seek(headerSize_)) throw Error("No se puede leer el archivo " + path_);
  // The records, and the end-of-file byte after them when there is one (a
  // last record may end in that byte's value too).
  const qint64 wanted = qint64(count_) * recordSize_;
  // With a 97-byte header and 3 records of 19 bytes, the file must have 154 bytes, or 155 when the
  // last is the end mark. A body of 76 bytes would be reported as 4 records against 3.
  if (body == wanted || (body == wanted + 1 && endMark)) return;
  const qint64 records = body - (endMark ? 1 : 0);
  throw Damaged(path_, records >= 0 && records % recordSize_ == 0
                           ? QString("su encabezado dice %1 registros y el archivo guarda %2")
                                 .arg(count_)
                                 .arg(records / recordSize_)
                           : QString("su encabezado dice %1 registros y el tamaño del archivo no coincide")
                                 .arg(count_));
}

// Tops the buffer up and tells whether it now holds a whole record. With 300-byte records, a first
// read of 262144 bytes holds 873 of them and 244 bytes of the next, which move to the front before
// more is read. Pointers into the buffer do not survive this call.
bool Reader::fill() {
  // Whole records only: what the buffer holds of the next one moves to its front.
  buffer_.remove(0, at_);
  at_ = 0;
  // Counts the bytes of the records still due, less those already buffered, so an end mark after
  // the last record is not read as data.
  const qint64 left = qint64(count_ - next_) * recordSize_ - buffer_.size();
  const qint64 want = std::min<qint64>(left, std::max<qint64>(kBufferSize, recordSize_));
  if (want <= 0) return buffer_.size() >= recordSize_;
  const qsizetype had = buffer_.size();
  buffer_.resize(had + want);
  const qint64 got = file_.read(buffer_.data() + had, want);
  if (got < 0) throw Error("No se puede leer el archivo " + QDir::toNativeSeparators(path_));
  // A read may bring less than was asked for; the buffer is cut to what arrived, so no unfilled
  // bytes pass for a record.
  buffer_.resize(had + got);
  return buffer_.size() >= recordSize_;
}

// Gives the next record not marked deleted, and false once the header's count is reached. `values`
// is cleared only when such a record is found, so at the end it keeps the previous one.
bool Reader::next(QVariantList& values) {
  while (next_ < count_) {
    if (buffer_.size() - at_ < recordSize_ && !fill()) throw Damaged(path_, "se acabó antes de su último registro");
    const char* record = buffer_.constData() + at_;
    // Both counters move before the deletion test, so a deleted record is passed over and still
    // counts in next_.
    at_ += recordSize_;
    ++next_;
    if (record[0] == '*') continue;
    values.clear();
    values.reserve(fields_.size());
    const char* pos = record + 1;
    for (const Field& f : fields_) {
      values.append(value(f, pos));
      pos += f.width;
    }
    return true;
  }
  return false;
}

// Passes one undeleted record as next would, but without decoding its fields.
bool Reader::skip() {
  while (next_ < count_) {
    if (buffer_.size() - at_ < recordSize_ && !fill()) throw Damaged(path_, "se acabó antes de su último registro");
    const char deleted = buffer_.constData()[at_];
    at_ += recordSize_;
    ++next_;
    if (deleted != '*') return true;
  }
  return false;
}

// `place` counts all records, deleted ones included, from 0: place 10 with a 97-byte header and
// 19-byte records is byte 287. A place past the end is brought down to the count, so next then
// returns false.
void Reader::seek(quint32 place) {
  place = std::min(place, count_);
  if (!file_.seek(qint64(headerSize_) + qint64(place) * recordSize_))
    throw Error("No se puede leer el archivo " + QDir::toNativeSeparators(path_));
  // The buffered bytes belong to the old position, so they are dropped and the next read starts
  // with a fill.
  buffer_.clear();
  at_ = 0;
  next_ = place;
}

}  // namespace cal::dbf
