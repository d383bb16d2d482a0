#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace cal::datetext {

// dd/mm/yyyy; empty for an unset date.
QString date(const QDate& d);
// dd/mm/yyyy hh:mm:ss with a 12-hour clock and AM or PM; empty when unset.
QString dateTime(const QDateTime& t);
// Reads dd/mm/yyyy; an invalid QDate when the text is blank or not a date.
QDate parseDate(const QString& s);
// Now, to the second, as every stamp is stored.
QDateTime now();

}  // namespace cal::datetext
