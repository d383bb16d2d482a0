/*
 * Builds the column descriptions of a record grid and turns a row into the text a cell shows. The
 * factory functions set kind, header and field and leave the rest to the struct's defaults, which
 * chained setters then alter. textOf() takes the text from the column's own function if there is
 * one, else from the entry carrying the row's code, or from the field formatted by its type in the
 * table's schema.
 */
#include "widgets/grid/GridColumn.h"

#include "platform/DateText.h"

namespace cal {
namespace {

GridColumn make(GridColumn::Kind kind, const QString& header, const QString& field) {
  GridColumn c;
  c.kind = kind;
  c.header = header;
  c.field = field;
  return c;
}

QString fieldText(const Record& row, const QString& name) {
  const schema::Field& f = row.table().field(name);
  switch (f.type) {
    case schema::Type::C: return row.text(name);
    case schema::Type::N:
      return f.decimals ? QString::number(row.number(name), 'f', f.decimals) : QString::number(row.integer(name));
    case schema::Type::D: return datetext::date(row.date(name));
    case schema::Type::T: return datetext::dateTime(row.stamp(name));
  }
  return {};
}

}  // namespace

GridColumn GridColumn::text(const QString& header, const QString& field) { return make(Kind::Text, header, field); }

GridColumn GridColumn::number(const QString& header, const QString& field) {
  return make(Kind::Number, header, field);
}

GridColumn GridColumn::codes(const QString& header, const QString& field) { return make(Kind::Codes, header, field); }

GridColumn GridColumn::check(const QString& header, const QString& field) { return make(Kind::Check, header, field); }

GridColumn GridColumn::shown(const QString& header, Text display) {
  GridColumn c = make(Kind::Text, header, QString());
  c.display = std::move(display);
  c.readOnly = true;
  return c;
}

// The column's function is asked before the row is checked, so it also receives rows that are not
// valid; without it, such a row or an empty field name gives an empty text.
QString GridColumn::textOf(const Record& row) const {
  if (display) return display(row);
  if (field.isEmpty() || !row.valid()) return {};
  switch (kind) {
    case Kind::Check: return {};
    case Kind::Codes: {
      const int i = entryOf(row.integer(field));
      return i < 0 ? QString() : entries[i].second;
    }
    case Kind::Number:
      // The column's decimals outrank the field's: after withDigits(2, 2) a stored 7.5 reads 7.50,
      // and with none the schema decides.
      if (decimals > 0) return QString::number(row.number(field), 'f', decimals);
      return fieldText(row, field);
    case Kind::Text: return fieldText(row, field);
  }
  return {};
}

int GridColumn::entryOf(qint64 code) const {
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].first == code) return i;
  return -1;
}

bool GridColumn::isOther(const QString& entryText) {
  return entryText.trimmed().startsWith(QLatin1String("OTRO"));
}

}  // namespace cal
