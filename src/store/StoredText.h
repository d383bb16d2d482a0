#pragma once
#include <QByteArrayView>
#include <QDate>

namespace cal::storedtext {

// Readers of a stored value's own bytes (UTF-8 as SQLite holds it), for the
// writers that turn rows into files without making a value of each cell.

// Printable ASCII: its own byte in Windows-1252, and no white space but the
// blank, which a stored text drops from its end.
inline bool plainText(QByteArrayView t) {
  for (char c : t)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// The number of the digits at [from, from + n), or -1.
inline int digitsAt(QByteArrayView t, int from, int n) {
  int v = 0;
  for (int i = from; i < from + n; ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
    v = v * 10 + (t[i] - '0');
  }
  return v;
}

// A stored date "yyyy-MM-dd", as datetext::storedDate reads it, or an
// invalid one.
inline QDate storedDate(QByteArrayView t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return {};
  const int y = digitsAt(t, 0, 4), m = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
  return y > 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate();
}

}  // namespace cal::storedtext
