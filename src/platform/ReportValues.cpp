#include "platform/ReportValues.h"

#include <QDate>
#include <QDateTime>

#include "platform/DateText.h"
#include "platform/Text.h"

namespace cal::report {

QString valueText(const QVariant& value, const QString& format, int decimals, bool blankZero) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::QString: return text::trimRight(value.toString());
    case QMetaType::QDate: return format.isEmpty() ? datetext::date(value.toDate()) : value.toDate().toString(format);
    case QMetaType::QDateTime:
      return format.isEmpty() ? datetext::dateTime(value.toDateTime()) : value.toDateTime().toString(format);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      if (blankZero && d == 0) return {};
      // Negative decimals mean the shortest form of up to 15 significant digits: 2.50 writes
      // "2.5", while decimals 2 writes "2.50".
      return decimals >= 0 ? QString::number(d, 'f', decimals) : QString::number(d, 'g', 15);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
      const qint64 n = value.toLongLong();
      if (blankZero && n == 0) return {};
      // Whole numbers gain a fraction only when decimals are asked for: 5 with decimals 2 writes
      // "5.00".
      return decimals > 0 ? QString::number(double(n), 'f', decimals) : QString::number(n);
    }
    default: return text::trimRight(value.toString());
  }
}

bool holds(const QList<Condition>& conditions, const ReportData& data, int row) {
  for (const Condition& c : conditions) {
    const bool equal = valueText(data.value(row, data.column(c.column))).trimmed() == c.value;
    // A plain condition fails on a difference and a negated one on a match; an empty list holds
    // for any row.
    if (equal == c.negated) return false;
  }
  return true;
}

}  // namespace cal::report
