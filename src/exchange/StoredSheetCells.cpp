/*
 * Turns the columns of a stored row into worksheet cells by two routes. put() first lets
 * putStored() write from the stored form, and when that declines it reads the value and normalises
 * it by its field. putStored() may return false only before it has written anything, or the cell
 * would be written twice. fields_ and the row's columns share one index.
 */
#include "exchange/StoredSheetCells.h"

#include <QDate>
#include <cmath>
#include <optional>

#include "platform/ExcelWriter.h"
#include "store/Record.h"
#include "store/StoredText.h"

namespace cal::exchange {
namespace {

using storedtext::plainText;
using storedtext::digitsAt;
using storedtext::storedDate;

// The day's serial in the 1900 date system, as the worksheet writer counts
// it; none before 1900, which the writer shows as a text instead.
std::optional<double> serial(const QDate& d) {
  // Counting from 1899-12-30 makes 1900-03-01 day 61. Earlier dates lose one, because the 1900
  // system counts a 29 February 1900 that never was: 1900-02-28 is 60 days on and becomes 59. An
  // invalid date gives 0 days and ends as none.
  qint64 days = QDate(1899, 12, 30).daysTo(d);
  if (days < 61) --days;
  if (days < 1) return std::nullopt;
  return double(days);
}

}  // namespace

void StoredSheetCells::put(excel::Excel2Rows& out, const StoredRow& row, int column) const {
  if (!putStored(out, row, column)) put(out, column, row.value(column));
}

void StoredSheetCells::put(excel::Excel2Rows& out, int column, const QVariant& v) const {
  out.value(column, Record::normalise(fields_[column], v));
}

bool StoredSheetCells::putStored(excel::Excel2Rows& out, const StoredRow& row, int i) const {
  const schema::Field& f = fields_[i];
  const StoredRow::Kind kind = row.kind(i);
  switch (f.type) {
    case schema::Type::C: {
      if (kind == StoredRow::Kind::Null) return true;  // an empty text: no cell
      if (kind != StoredRow::Kind::Text) return false;
      QByteArrayView t = row.text(i);
      if (!plainText(t)) return false;
      while (!t.isEmpty() && t.back() == ' ') t.chop(1);
      if (!t.isEmpty()) out.text(i, t);
      return true;
    }
    case schema::Type::N:
      // A null whole number is written as 0, while nulls of the other types leave no cell.
      if (f.decimals != 0 || (kind != StoredRow::Kind::Integer && kind != StoredRow::Kind::Null)) return false;
      out.number(i, kind == StoredRow::Kind::Null ? 0.0 : double(row.integer(i)));
      return true;
    case schema::Type::D: {
      if (kind == StoredRow::Kind::Null) return true;
      if (kind != StoredRow::Kind::Text) return false;
      const std::optional<double> day = serial(storedDate(row.text(i)));
      if (!day) return false;
      out.number(i, *day);
      return true;
    }
    case schema::Type::T: {
      if (kind == StoredRow::Kind::Null) return true;
      if (kind != StoredRow::Kind::Text) return false;
      const QByteArrayView t = row.text(i);
      if (t.size() != 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
      const std::optional<double> day = serial(storedDate(t.first(10)));
      const int h = digitsAt(t, 11, 2), m = digitsAt(t, 14, 2), s = digitsAt(t, 17, 2);
      if (!day || h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s)) return false;
      // The time is a fraction of the day's 86400000 ms: 1900-03-01 12:00:00 gives 61 + 43200000 /
      // 86400000 = 61.5.
      out.number(i, *day + (((h * 60 + m) * 60 + s) * 1000) / 86400000.0);
      return true;
    }
  }
  return false;
}

}  // namespace cal::exchange
