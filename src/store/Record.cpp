/*
 * Keeps a row's values in the field order of its table and puts each one through normalise on the
 * way in, so a reader gets the type that the field declares. Both constructors call it directly,
 * set and assignFrom through setAt. The row holds only a pointer to its table, which must outlive
 * it.
 */
#include "store/Record.h"

#include <cmath>

#include "platform/DateText.h"
#include "platform/Text.h"

namespace cal {

Record::Record(const schema::Table& table) : table_(&table) {
  values_.reserve(table.fields.size());
  for (const schema::Field& f : table.fields) values_.append(normalise(f, QVariant()));
}

// A stored row shorter than the table is filled up with blank values; surplus values at its end
// are ignored.
Record::Record(const schema::Table& table, const QVariantList& stored) : table_(&table) {
  values_.reserve(table.fields.size());
  for (qsizetype i = 0; i < table.fields.size(); ++i)
    values_.append(normalise(table.fields[i], i < stored.size() ? stored[i] : QVariant()));
}

QVariant Record::value(const QString& field) const {
  const int i = table_->indexOf(field);
  if (i < 0) table_->field(field);  // throws with the name
  return values_.at(i);
}

void Record::set(const QString& field, const QVariant& v) {
  const int i = table_->indexOf(field);
  if (i < 0) table_->field(field);  // throws with the name
  setAt(i, v);
}

// The index is not checked here: it must be a field's position, and the values must not have been
// handed over with takeValues.
void Record::setAt(int index, const QVariant& v) { values_[index] = normalise(table_->fields[index], v); }

void Record::assignFrom(const Record& other) {
  const QList<schema::Field>& theirs = other.table().fields;
  for (int i = 0; i < table_->fields.size(); ++i) {
    // Tables made from one another keep their fields in the same places:
    // looking every name up would cost a search of the other table per field.
    const QString& name = table_->fields[i].name;
    const int j = i < theirs.size() && theirs[i].name == name ? i : other.table().indexOf(name);
    // A field that the other table lacks keeps its present value. A shared one is normalised again
    // for this table, so 7.46 copied into a field without decimals becomes 7.
    if (j >= 0) setAt(i, other.values_[j]);
  }
}

QVariant Record::normalise(const schema::Field& f, const QVariant& v) {
  switch (f.type) {
    case schema::Type::C:
      // The field's width plays no part: longer text stays whole.
      return text::trimRight(v.isNull() ? QString() : v.toString());
    case schema::Type::N: {
      if (f.decimals == 0) {
        // Text goes through double, so "2.5" gives 3 and text that is no number gives 0.
        if (v.typeId() == QMetaType::QString) return QVariant(qint64(std::llround(v.toString().trimmed().toDouble())));
        if (v.typeId() == QMetaType::Double) return QVariant(qint64(std::llround(v.toDouble())));
        return QVariant(v.toLongLong());
      }
      const double scale = std::pow(10.0, f.decimals);
      // With two decimals, 7.456 becomes 745.6, then 746, then 7.46.
      return QVariant(std::round(v.toDouble() * scale) / scale);
    }
    case schema::Type::D: {
      QDate d;
      if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        d = datetext::storedDate(s);
        if (!d.isValid()) d = QDate::fromString(s, Qt::ISODate);
      }
      else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
      else
        d = v.toDate();
      return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    case schema::Type::T: {
      // A calendar value: no time zone may shift or empty it.
      QDateTime t;
      if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        t = datetext::storedStamp(s);
        if (!t.isValid()) t = datetext::parseStamp(s);
      }
      else if (v.typeId() == QMetaType::QDate)
        t = datetext::stamp(v.toDate());
      else
        t = datetext::calendar(v.toDateTime());
      // Fractions of a second are dropped, not rounded: 10:20:30.750 becomes 10:20:30.
      if (t.isValid()) t = t.addMSecs(-t.time().msec());
      return t.isValid() ? QVariant(t) : QVariant(QMetaType::fromType<QDateTime>());
    }
  }
  return v;
}

}  // namespace cal
