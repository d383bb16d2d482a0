/*
 * Turns the main database into comparable text: a bracketed line per table, sorted by name, then
 * one line per row with the values joined by bars.
 */
#include "crash/StoreFingerprint.h"

#include <QStringList>

#include "store/Database.h"
#include "store/Schema.h"

namespace cal::test {

QString storeFingerprint(Database& db) {
  QStringList out;
  for (const QVariantList& t :
       db.rows("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
    const QString table = t[0].toString();
    QStringList columns;
    QList<bool> stamped;
    for (const QVariantList& c : db.rows("SELECT name FROM pragma_table_info(?)", {table})) {
      const QString name = c[0].toString();
      columns.append('"' + name + '"');
      bool clock = false;
      // Only columns the schema knows as type D or T are masked; a table or column it does not
      // know is written as stored.
      if (schema::hasTable(table) && schema::table(table).has(name)) {
        const schema::Type type = schema::table(table).field(name).type;
        clock = type == schema::Type::D || type == schema::Type::T;
      }
      stamped.append(clock);
    }
    out.append("[" + table + "]");
    if (columns.isEmpty()) continue;
    for (const QVariantList& r : db.rows(QString("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(columns.join(", "), table))) {
      // `stamped` runs parallel to the selected columns, so a row of 7, a null and a date gives
      // 7|<null>|<fecha>.
      QStringList values;
      for (int i = 0; i < r.size(); ++i)
        values.append(r[i].isNull() ? "<null>" : stamped[i] ? "<fecha>" : r[i].toString());
      out.append(values.join('|'));
    }
  }
  return out.join('\n');
}

}  // namespace cal::test
