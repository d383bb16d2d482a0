/*
 * Takes a fixed-width line apart in two passes. The first checks every field, adds up the line's
 * sum and notes in values_ what each field is and where its bytes lie; the second binds those
 * notes to the insert. Since binding starts only once the whole line has passed, a refused line
 * leaves the insert untouched. The notes are reused from line to line, so they describe only the
 * line last read, and binding needs that same line's bytes.
 */
#include "exchange/QuickLine.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <utility>

#include "exchange/LineCodec.h"
#include "platform/Cp1252.h"
#include "store/BulkInsert.h"

namespace cal::exchange {
namespace {

qint64 byteSum(const char* p, int n) {
  // Bytes count as 0 to 255; with a signed char, accented letters would lower the sum.
  qint64 s = 0;
  for (int i = 0; i < n; ++i) s += static_cast<unsigned char>(p[i]);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of n digits, or -1 when one is not a digit.
int digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (!isDigit(p[i])) return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

bool allBlank(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// White space a read text loses at its end, besides the blank (a line end
// never stays in a text: it travels as a blank).
bool trailingSpace(unsigned char b) { return b == '\t' || b == '\v' || b == '\f' || b == 0xA0; }

// Keeps the leading zero, so 3 gives "03"; n must lie between 0 and 99.
void two(char* out, int n) {
  out[0] = char('0' + n / 10);
  out[1] = char('0' + n % 10);
}

// yyyy-MM-dd from the line's yyyyMMdd.
void isoDate(const char* p, char* out) {
  std::copy(p, p + 4, out);
  out[4] = '-';
  std::copy(p + 4, p + 6, out + 5);
  out[7] = '-';
  std::copy(p + 6, p + 8, out + 8);
}

// A line's yyyyMMdd as a date its reader takes and stores as yyyy-MM-dd.
bool validDate(const char* p) {
  // A non-digit makes its part -1, which the tests below refuse before QDate is asked whether the
  // day exists, so 20230229 fails.
  const int y = digits(p, 4), m = digits(p + 4, 2), d = digits(p + 6, 2);
  return y >= 1000 && m >= 0 && d >= 0 && QDate::isValid(y, m, d);
}

}  // namespace

QuickLine::QuickLine(const Layout& layout)
    : layout_(layout), cue_(layout.table.indexOf("cue")), anexo_(layout.table.indexOf("anexo")) {
  values_.resize(layout.table.fields.size());
}

bool QuickLine::add(const QByteArray& line, BulkInsert& insert) {
  if (!read(line)) return false;
  bind(line, insert);
  insert.addBound();
  return true;
}

bool QuickLine::read(const QByteArray& line) {
  // Every offset below relies on this length; past this test no field is read beyond the line's
  // end.
  if (line.size() != layout_.length) return false;
  // A blank date or stamp adds the sum of a fixed text, not of its blanks. The -1 leaves out the
  // text's closing zero byte, and both sums are worked out once.
  static const qint64 emptyDate = byteSum(kEmptyDateSum, int(sizeof kEmptyDateSum) - 1);
  static const qint64 emptyStamp = byteSum(kEmptyStampSum, int(sizeof kEmptyStampSum) - 1);
  const char* const line0 = line.constData();
  qint64 sum = 0;
  for (int i = 0; i < layout_.table.fields.size(); ++i) {
    const schema::Field& f = layout_.table.fields[i];
    const int start = layout_.offsets[i], width = lineWidth(f);
    const char* p = line0 + start;
    const bool summed = layout_.summed[i];
    Value& v = values_[i];
    switch (f.type) {
      case schema::Type::C: {
        int n = width;
        while (n > 0 && p[n - 1] == ' ') --n;
        // Tested after the padding is gone: such a text would lose more than blanks in the full
        // reader, so it is left to that one.
        if (n > 0 && trailingSpace(static_cast<unsigned char>(p[n - 1]))) return false;
        v.plain = true;
        for (int k = 0; k < n; ++k) {
          if (p[k] == '\r' || p[k] == '\n' || p[k] == '\0') return false;
          if (static_cast<unsigned char>(p[k]) >= 0x80) v.plain = false;
        }
        v.kind = Kind::Text;
        v.start = start;
        v.size = n;
        // The padding blanks are part of the sum, so the full width is added, not just the n bytes
        // kept.
        if (summed) sum += byteSum(p, width);
        break;
      }
      case schema::Type::N: {
        // Blanks, a minus, the whole part without leading zeros, then the
        // point and exactly its decimals: the number as it is written.
        int k = 0;
        while (k < width && p[k] == ' ') ++k;
        const bool minus = k < width && p[k] == '-';
        if (minus) ++k;
        const int whole = k;
        qint64 n = 0;
        while (k < width && isDigit(p[k])) n = n * 10 + (p[k++] - '0');
        const int wholeDigits = k - whole;
        if (wholeDigits == 0 || (wholeDigits > 1 && p[whole] == '0')) return false;
        if (f.decimals) {
          // The width is tested before p[k] is read, so a number that fills its field never
          // reaches into the next one.
          if (k + 1 + f.decimals != width || p[k] != '.') return false;
          const int fraction = digits(p + k + 1, f.decimals);
          if (fraction < 0) return false;
          qint64 scale = 1;
          for (int d = 0; d < f.decimals; ++d) scale *= 10;
          // With two decimals, "  12.50" gives 12 * 100 + 50 = 1250, then 1250 / 100 = 12.5. Only
          // the last division brings in a fraction, so digits do not pile up rounding errors.
          n = n * scale + fraction;
          // A minus before zero is refused, here and for whole numbers.
          if (minus && n == 0) return false;
          v.kind = Kind::Real;
          v.real = double(minus ? -n : n) / double(scale);
        } else {
          if (k != width || (minus && n == 0)) return false;
          v.kind = Kind::Integer;
          v.integer = minus ? -n : n;
        }
        if (summed) sum += byteSum(p, width);
        break;
      }
      case schema::Type::D: {
        if (allBlank(p, width)) {
          v.kind = Kind::Null;
          if (summed) sum += emptyDate;
          break;
        }
        if (!validDate(p)) return false;
        v.kind = Kind::Date;
        v.start = start;
        // The sum is that of the date with its two slashes; the order of day, month and year does
        // not change it. For 20240315 the digits give 401 and the slashes 94, together 495.
        if (summed) sum += byteSum(p, 8) + 2 * '/';
        break;
      }
      case schema::Type::T: {
        if (allBlank(p, width)) {
          v.kind = Kind::Null;
          if (summed) sum += emptyStamp;
          break;
        }
        const int h = digits(p + 8, 2), m = digits(p + 10, 2), s = digits(p + 12, 2);
        if (!validDate(p) || h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s)) return false;
        v.kind = Kind::Stamp;
        v.start = start;
        if (summed) {
          // dd/MM/yyyy hh:mm:ss AM, the hour of twelve.
          char hour[2];
          // Hours 0 and 12 both count as "12", and 15 counts as "03" with a P.
          two(hour, h % 12 == 0 ? 12 : h % 12);
          sum += byteSum(p, 8) + 2 * '/' + ' ' + byteSum(hour, 2) + ':' + byteSum(p + 10, 2) + ':' +
                 byteSum(p + 12, 2) + ' ' + (h < 12 ? 'A' : 'P') + 'M';
        }
        break;
      }
    }
  }
  const Value& control = values_.last();
  // The control column comes last. A control of 0 is taken without comparison; any other must
  // equal the sum.
  if (control.kind != Kind::Integer || (control.integer != 0 && control.integer != sum)) return false;
  // The establishment's key as it may name a folder: 7 and 2 digits.
  for (auto [field, size] : {std::pair{cue_, 7}, std::pair{anexo_, 2}}) {
    if (field < 0) continue;
    const Value& key = values_[field];
    // The size is the one left after trailing blanks are dropped, so a key shorter than its field
    // is refused as well.
    if (key.size != size || digits(line0 + key.start, size) < 0) return false;
  }
  return true;
}

void QuickLine::bind(const QByteArray& line, BulkInsert& insert) const {
  const char* const line0 = line.constData();
  for (int i = 0; i < values_.size(); ++i) {
    const Value& v = values_[i];
    switch (v.kind) {
      case Kind::Text:
        if (v.plain) {
          insert.bindText(i, line0 + v.start, v.size);
        } else {
          // Bytes from 0x80 up need converting to UTF-8, which can lengthen the text, so the size
          // bound is that of the result. The raw view copies nothing and needs the line alive
          // while it is decoded.
          const QByteArray utf8 = cp1252::decode(QByteArray::fromRawData(line0 + v.start, v.size)).toUtf8();
          insert.bindText(i, utf8.constData(), int(utf8.size()));
        }
        break;
      case Kind::Integer: insert.bindInteger(i, v.integer); break;
      case Kind::Real: insert.bindReal(i, v.real); break;
      case Kind::Null: insert.bindNull(i); break;
      case Kind::Date: {
        char out[10];
        isoDate(line0 + v.start, out);
        insert.bindText(i, out, 10);
        break;
      }
      case Kind::Stamp: {
        // yyyy-MM-dd hh:mm:ss
        const char* p = line0 + v.start;
        char out[19];
        isoDate(p, out);
        out[10] = ' ';
        std::copy(p + 8, p + 10, out + 11);
        out[13] = ':';
        std::copy(p + 10, p + 12, out + 14);
        out[16] = ':';
        std::copy(p + 12, p + 14, out + 17);
        insert.bindText(i, out, 19);
        break;
      }
    }
  }
}

}  // namespace cal::exchange
