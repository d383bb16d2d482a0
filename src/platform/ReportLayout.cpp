/*
 * Walks a layout's bands and items to collect the column names they mention, each kept once in its
 * first spelling.
 */
#include "platform/ReportLayout.h"

#include <QRegularExpression>

namespace cal::report {
namespace {

// Matched with exact case: {page} is built in, while {Page} is listed as a column.
const QStringList kPlaceholders = {"page", "pages", "count"};

void addOnce(QStringList& list, const QString& name) {
  if (!name.isEmpty() && !list.contains(name, Qt::CaseInsensitive)) list.append(name);
}

void addConditions(QStringList& list, const QList<Condition>& conditions) {
  for (const Condition& c : conditions) addOnce(list, c.column);
}

}  // namespace

QStringList Layout::groupKeys() const {
  QStringList keys;
  // A header and a footer with the same key make one level, ranked where the first of them stands.
  for (const Band& b : bands)
    if (b.kind == Band::Kind::GroupHeader || b.kind == Band::Kind::GroupFooter) addOnce(keys, b.key);
  return keys;
}

QStringList Layout::columns() const {
  static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
  QStringList list;
  for (const Band& b : bands) {
    addOnce(list, b.key);
    addConditions(list, b.conditions);
    for (const Item& i : b.items) {
      addConditions(list, i.conditions);
      if (i.kind == Item::Kind::Field || i.kind == Item::Kind::Barcode) addOnce(list, i.text);
      // Only literals hold placeholders: "{NOMBRE} - {page}" adds NOMBRE alone.
      if (i.kind != Item::Kind::Text) continue;
      for (const auto& m : placeholder.globalMatch(i.text))
        if (!kPlaceholders.contains(m.captured(1))) addOnce(list, m.captured(1));
    }
  }
  return list;
}

}  // namespace cal::report
