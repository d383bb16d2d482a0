#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace cal::datetext {

// Stored dates and date-times are calendar values: the day and the clock
// time as written. They are held as QDateTime in UTC only because UTC
// does no local-time conversion, so no time zone shifts them and no
// daylight-saving gap (a midnight that the local clock skipped) empties them.

// The calendar date-time of a day and a clock time.
QDateTime stamp(const QDate& day, const QTime& time = QTime(0, 0));
// Any date-time as a calendar value, keeping its own day and clock time
// (even a local time that the zone skips); null when it has no day.
QDateTime calendar(const QDateTime& t);
// Reads a day and a clock time separated by one blank, each in its format,
// as a calendar value; null when either part does not read.
QDateTime parseStamp(const QString& s, const QString& dayFormat = "yyyy-MM-dd",
                     const QString& timeFormat = "hh:mm:ss");

// The store's own forms, "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss", read
// without the general parser (every stored row goes through here); invalid
// for any other text, which the general readers then take.
QDate storedDate(QStringView s);
QDateTime storedStamp(QStringView s);

// dd/mm/yyyy; empty for an unset date.
QString date(const QDate& d);
// dd/mm/yyyy hh:mm:ss with a 12-hour clock and AM or PM; empty when unset.
QString dateTime(const QDateTime& t);
// Reads dd/mm/yyyy; an invalid QDate when the text is blank or not a date.
QDate parseDate(const QString& s);
// Reads what dateTime() writes.
QDateTime parseDateTime(const QString& s);
// Now on the local clock, to the second, as a calendar value.
QDateTime now();

}  // namespace cal::datetext
