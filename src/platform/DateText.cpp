#include "platform/DateText.h"

namespace cal::datetext {

QDateTime stamp(const QDate& day, const QTime& time) {
  if (!day.isValid()) return {};
  return QDateTime(day, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime calendar(const QDateTime& t) {
  if (t.timeSpec() == Qt::UTC) return t;
  return stamp(t.date(), t.time());
}

QDateTime parseStamp(const QString& s, const QString& dayFormat, const QString& timeFormat) {
  const QString text = s.trimmed();
  const qsizetype blank = text.indexOf(' ');
  if (blank < 0) return {};
  const QDate day = QDate::fromString(text.left(blank), dayFormat);
  const QTime time = QTime::fromString(text.mid(blank + 1).trimmed(), timeFormat);
  return day.isValid() && time.isValid() ? stamp(day, time) : QDateTime();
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
  return stamp(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace cal::datetext
