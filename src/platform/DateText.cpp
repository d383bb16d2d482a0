/*
 * Builds, reads and prints calendar date-times held in UTC. The readers check the day and the time
 * separately and hand valid parts to stamp, which makes the final value. parseStamp tries the
 * fixed-position reader when asked for the stored formats; for other formats, or when that reader
 * refuses, it uses QDate and QTime. Text that does not read gives a null or invalid value, not an
 * exception.
 */
#include "platform/DateText.h"

namespace cal::datetext {

QDateTime stamp(const QDate& day, const QTime& time) {
  if (!day.isValid()) return {};
  // An invalid time becomes midnight and the day is kept; only an invalid day yields null.
  return QDateTime(day, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime calendar(const QDateTime& t) {
  if (t.timeSpec() == Qt::UTC) return t;
  return stamp(t.date(), t.time());
}

QDateTime parseStamp(const QString& s, const QString& dayFormat, const QString& timeFormat) {
  const QString text = s.trimmed();
  // The form the database holds is read without the general parser.
  if (dayFormat == u"yyyy-MM-dd" && timeFormat == u"hh:mm:ss")
    if (const QDateTime t = storedStamp(text); t.isValid()) return t;
  // Only the first blank splits, so in "01/02/2024 03:04:05 PM" the one before PM stays with the
  // time.
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return {};
  const QDate day = QDate::fromString(text.left(blank), dayFormat);
  const QTime time = QTime::fromString(text.mid(blank + 1).trimmed(), timeFormat);
  return day.isValid() && time.isValid() ? stamp(day, time) : QDateTime();
}

namespace {

// The number of the digits at [from, from + n), or -1.
int digitsAt(QStringView s, qsizetype from, qsizetype n) {
  // There is no bounds check here: the callers test the text's length first.
  int v = 0;
  for (qsizetype i = from; i < from + n; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace

QDate storedDate(QStringView s) {
  if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return {};
  const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
  return y >= 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate();
}

QDateTime storedStamp(QStringView s) {
  if (s.size() != 19 || s[10] != u' ' || s[13] != u':' || s[16] != u':') return {};
  const QDate day = storedDate(s.left(10));
  const int h = digitsAt(s, 11, 2), mi = digitsAt(s, 14, 2), sec = digitsAt(s, 17, 2);
  if (!day.isValid() || h < 0 || mi < 0 || sec < 0 || !QTime::isValid(h, mi, sec)) return {};
  return stamp(day, QTime(h, mi, sec));
}

QString date(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

QString dateTime(const QDateTime& t) {
  return t.date().isValid() ? calendar(t).toString("dd/MM/yyyy hh:mm:ss AP") : QString();
}

QDate parseDate(const QString& s) { return QDate::fromString(s.trimmed(), "dd/MM/yyyy"); }

QDateTime parseDateTime(const QString& s) { return parseStamp(s, "dd/MM/yyyy", "hh:mm:ss AP"); }

QDateTime now() {
  const QDateTime local = QDateTime::currentDateTime();
  const QTime t = local.time();
  // Milliseconds are dropped so that the value equals itself after being written to the second and
  // read back.
  return stamp(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace cal::datetext
