#pragma once
#include <QDateTime>

namespace cal::bench::stamps {

// Fixed stamps in place of the clock, so the same seed writes the same rows.
inline QDateTime created() { return QDateTime(QDate(2010, 2, 15), QTime(8, 30, 0)); }
inline QDateTime withdrawn() { return QDateTime(QDate(2018, 3, 1), QTime(9, 0, 0)); }

}  // namespace cal::bench::stamps
