/*
 * Turns each row of a backup statement into one fixed-width record, and tells whether a row
 * repeats the key of the row before it. Columns are matched to file fields by position, and each
 * field's stored type picks the way its cell is made. A direct way that does not suit the value
 * falls back to normalising it and letting the file writer format it. The output and key buffers
 * are reused from row to row, so one object serves one pass over one statement, whose query must
 * outlive it.
 */
#include "backup/StoredCells.h"

#include <QDate>

#include <cmath>

#include "platform/DbfWriter.h"
#include "store/Record.h"
#include "store/StoredText.h"

namespace cal::backup {
namespace {

using storedtext::plainText;
using storedtext::digitsAt;
using storedtext::storedDate;

// Low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void put32(char* at, quint32 v) {
  for (int i = 0; i < 4; ++i) at[i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Remembers this row's key as it compares, so it must be called once for every row, in the
// statement's order. Only neighbours are compared: equal keys with another key between them are
// not noticed. A query without key fields never reports a repeat.
bool StoredCells::sameKeyAsLast(const StoredRow& row) {
  if (q_.key.isEmpty()) return false;
  key_.clear();
  for (int i : q_.key) {
    switch (row.kind(i)) {
      case StoredRow::Kind::Integer: {
        const qint64 v = row.integer(i);
        key_ += 'i';
        key_.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
      }
      case StoredRow::Kind::Real: {
        const double v = row.real(i);
        // The mark letter keeps kinds apart: an integer 1 and a real 1.0 give different keys.
        key_ += 'r';
        key_.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
      }
      case StoredRow::Kind::Null: key_ += 'n'; break;
      case StoredRow::Kind::Text: {
        const QByteArrayView t = row.text(i);
        // The length goes before the bytes so that neighbouring texts cannot run together: "ab",
        // "c" and "a", "bc" stay different keys.
        const qint32 n = qint32(t.size());
        key_ += 't';
        key_.append(reinterpret_cast<const char*>(&n), sizeof n);
        key_.append(t.data(), size_t(t.size()));
        break;
      }
    }
  }
  const bool same = hasLast_ && key_ == last_;
  // Swapping keeps both buffers' memory for the next row; the old key left in key_ is cleared
  // there.
  std::swap(key_, last_);
  hasLast_ = true;
  return same;
}

QByteArrayView StoredCells::cells(const StoredRow& row) {
  out_.resize(0);
  const int stored = int(q_.table->fields.size());
  const int columns = row.columns();
  for (int i = 0; i < q_.fields.size(); ++i) {
    const dbf::Field& f = q_.fields[i];
    // The stored table's fields come first, then the statement's further columns as text; a file
    // field beyond the last column gets a false value.
    if (i < stored)
      putStored(f, q_.table->fields[i], row, i);
    else if (i < columns)
      putText(f, row, i, false);
    else
      dbf::appendCell(out_, f, false);
  }
  return out_;
}

void StoredCells::putStored(const dbf::Field& f, const schema::Field& stored, const StoredRow& row, int i) {
  const StoredRow::Kind kind = row.kind(i);
  switch (stored.type) {
    case schema::Type::C:
      putText(f, row, i, true);
      return;
    case schema::Type::N:
      // The number as the stored table's field holds it, then as a cell.
      if (kind == StoredRow::Kind::Integer || kind == StoredRow::Kind::Real || kind == StoredRow::Kind::Null) {
        const double v = kind == StoredRow::Kind::Integer ? double(row.integer(i)) : row.real(i);
        if (stored.decimals == 0) {
          // An integer skips the double, which would lose digits beyond 2^53; a real is rounded
          // with halves away from zero, 2.5 to 3.
          const qint64 n = kind == StoredRow::Kind::Integer ? row.integer(i) : qint64(std::llround(v));
          dbf::appendCell(out_, f, QVariant(n));
        } else {
          const double scale = std::pow(10.0, stored.decimals);
          // With 2 decimals, 7.456 becomes 745.6, then 746, then 7.46.
          dbf::appendCell(out_, f, QVariant(std::round(v * scale) / scale));
        }
        return;
      }
      break;
    case schema::Type::D:
      if (putDate(row, i)) return;
      break;
    case schema::Type::T:
      if (putStamp(row, i)) return;
      break;
  }
  // Reached by values not in their column's usual form, such as text in a number column or a date
  // that does not parse.
  dbf::appendCell(out_, f, Record::normalise(stored, row.value(i)));
}

void StoredCells::putText(const dbf::Field& f, const StoredRow& row, int i, bool normalised) {
  const StoredRow::Kind kind = row.kind(i);
  if (f.type == 'C' && (kind == StoredRow::Kind::Null || kind == StoredRow::Kind::Text)) {
    const QByteArrayView t = kind == StoredRow::Kind::Null ? QByteArrayView() : row.text(i);
    // Blanks dropped from a plain text's end come back as the cell's padding.
    if (plainText(t)) {
      // A text longer than the field is cut at its width, so the record's length never varies.
      const qsizetype n = std::min<qsizetype>(t.size(), f.width);
      out_.append(t.data(), n);
      out_.append(f.width - n, ' ');
      return;
    }
  }
  const QVariant v = row.value(i);
  if (normalised)
    dbf::appendCell(out_, f, Record::normalise(q_.table->fields[i], v));
  else
    dbf::appendCell(out_, f, v.toString());
}

bool StoredCells::putDate(const StoredRow& row, int i) {
  if (row.kind(i) == StoredRow::Kind::Null) {
    out_.append(8, ' ');
    return true;
  }
  if (row.kind(i) != StoredRow::Kind::Text) return false;
  const QByteArrayView t = row.text(i);
  if (t.size() != 10 || !storedDate(t).isValid()) return false;
  // The separators are stepped over: 2024-03-15 becomes 20240315.
  out_.append(t.data(), 4);
  out_.append(t.data() + 5, 2);
  out_.append(t.data() + 8, 2);
  return true;
}

bool StoredCells::putStamp(const StoredRow& row, int i) {
  char cell[8] = {};
  if (row.kind(i) == StoredRow::Kind::Null) {
    // An empty stamp is eight zero bytes, whereas an empty date is eight blanks.
    out_.append(cell, 8);
    return true;
  }
  if (row.kind(i) != StoredRow::Kind::Text) return false;
  const QByteArrayView t = row.text(i);
  if (t.size() != 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
  const QDate day = storedDate(t.first(10));
  const int h = digitsAt(t, 11, 2), m = digitsAt(t, 14, 2), s = digitsAt(t, 17, 2);
  if (!day.isValid() || h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s)) return false;
  put32(cell, quint32(day.toJulianDay()));
  // Milliseconds since midnight, after the Julian day: 01:02:03 gives 3723 seconds, stored as
  // 3723000.
  put32(cell + 4, quint32(((h * 60 + m) * 60 + s) * 1000));
  out_.append(cell, 8);
  return true;
}

}  // namespace cal::backup
