#pragma once
#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <utility>

#include "store/Schema.h"

namespace cal {

// One row of a table of the schema, its values held in field order and
// normalised by type: C as QString without trailing blanks, N as qint64 (or
// double where the field has decimals), D as QDate and T as QDateTime, a null
// QDate/QDateTime meaning "not set".
class Record {
 public:
  Record() = default;
  explicit Record(const schema::Table& table);  // a blank row
  // A row read from the store, its values in field order, each normalised.
  Record(const schema::Table& table, const QVariantList& stored);

  const schema::Table& table() const { return *table_; }
  bool valid() const { return table_ != nullptr; }

  QVariant value(const QString& field) const;
  QString text(const QString& field) const { return value(field).toString(); }
  qint64 integer(const QString& field) const { return value(field).toLongLong(); }
  double number(const QString& field) const { return value(field).toDouble(); }
  QDate date(const QString& field) const { return value(field).toDate(); }
  QDateTime stamp(const QString& field) const { return value(field).toDateTime(); }

  void set(const QString& field, const QVariant& v);
  void setAt(int index, const QVariant& v);
  const QVariantList& values() const { return values_; }
  // Hands the values over without a copy; the record is left without them.
  QVariantList takeValues() { return std::exchange(values_, {}); }

  // Copies the fields that both tables have, by name.
  void assignFrom(const Record& other);

  static QVariant normalise(const schema::Field& f, const QVariant& v);

 private:
  const schema::Table* table_ = nullptr;
  QVariantList values_;
};

}  // namespace cal
