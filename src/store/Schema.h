#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace cal::schema {

enum class Type { C, N, D, T };

struct Field {
  QString name;
  Type type = Type::C;
  int width = 0;
  int decimals = 0;
};

// An index tag: its key fields in order and whether it is UNIQUE. A unique
// tag whose key every writer looks up first is enforced (a duplicate is a
// fault); one that some writer does not check is only an ordering.
struct Tag {
  QString name;
  QStringList fields;
  bool unique = false;
  bool enforced = false;
};

struct Table {
  QString name;
  QList<Field> fields;
  QList<Tag> tags;

  int indexOf(const QString& field) const;
  const Field& field(const QString& name) const;  // throws on an unknown name
  bool has(const QString& field) const { return indexOf(field) >= 0; }
  QStringList fieldNames() const;
};

// The 17 tables of the database in their creation order.
const QList<Table>& storedTables();
// Any table by name: the 17, materias and the marker initial.
const Table& table(const QString& name);
bool hasTable(const QString& name);
const Table& materias();
const Table& marker();

}  // namespace cal::schema
