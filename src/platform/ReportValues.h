#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/ReportData.h"
#include "platform/ReportLayout.h"

namespace cal::report {

// A value as the report writes it: texts without their trailing blanks (table
// files pad them), dates as dd/mm/yyyy unless a format is given, numbers with
// the decimals asked for, a zero blank when asked; null writes nothing.
QString valueText(const QVariant& value, const QString& format = {}, int decimals = -1, bool blankZero = false);

// True when the row meets every condition; outside the rows every column
// reads empty.
bool holds(const QList<Condition>& conditions, const ReportData& data, int row);

}  // namespace cal::report
