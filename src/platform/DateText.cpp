#include "platform/DateText.h"

namespace cal::datetext {

QString date(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

QString dateTime(const QDateTime& t) {
  return t.isValid() ? t.toString("dd/MM/yyyy hh:mm:ss AP") : QString();
}

QDate parseDate(const QString& s) { return QDate::fromString(s.trimmed(), "dd/MM/yyyy"); }

QDateTime now() {
  QDateTime t = QDateTime::currentDateTime();
  return t.addMSecs(-t.time().msec());
}

}  // namespace cal::datetext
