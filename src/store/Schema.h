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

// An index of the database alone, on key expressions the queries compare
// (a document number without the blanks at its ends, a name's folded key),
// that no tag of the old table store has. A query is served by it only when
// it writes the expression exactly as here: see documentKey() and nameKey().
// With `where`, it holds only the rows that meet it.
struct Lookup {
  QString name;
  QStringList keys;
  QString where = {};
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

// The document number of the row behind `alias` as every comparison of two
// documents takes it, blanks at its ends aside: "trim(alias.documento)",
// the expression the tables' document look-ups index.
QString documentKey(const QString& alias);

// The database's own look-ups of a stored table, none for any other name.
const QList<Lookup>& lookups(const QString& table);

// The 17 tables of the database in their creation order.
const QList<Table>& storedTables();
// Any table by name: the 17, materias and the marker initial.
const Table& table(const QString& name);
bool hasTable(const QString& name);
const Table& materias();
const Table& marker();

}  // namespace cal::schema
