/*
 * Writes the stored tables as one string, a line per row, so that two states of a database can be
 * compared as text.
 */
#include "support/StoredSnapshot.h"

#include <QStringList>

#include "store/Database.h"
#include "store/Schema.h"

namespace cal::test {

QString storedSnapshot(Database& db) {
  QStringList out;
  QList<schema::Table> all = schema::storedTables();
  all.append(schema::materias());
  for (const schema::Table& t : all)
    for (const QVariantList& r : db.rows(QString("SELECT * FROM main.%1 ORDER BY rowid").arg(t.name))) {
      QStringList cells{t.name};
      // The mark keeps a null apart from an empty text.
      for (const QVariant& v : r) cells.append(v.isNull() ? "<null>" : v.toString());
      out.append(cells.join('|'));
    }
  return out.join('\n');
}

}  // namespace cal::test
