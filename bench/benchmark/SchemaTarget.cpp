/*
 * Wipes the folder on each call, then builds the database anew through the store's own table
 * creation.
 */
#include "benchmark/SchemaTarget.h"

#include <QDir>

#include "store/Database.h"
#include "conversion/FixedRows.h"

namespace cal::bench {

QString schemaTarget(const QString& folder, const QStringList& emptied) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath("import.db");
  Database db(path, QDir(folder).filePath("trabajo.db"));
  createStoredTables(db);
  // Only rows go; the tables keep their indexes.
  for (const QString& table : emptied) db.exec("DELETE FROM main." + table);
  return path;
}

}  // namespace cal::bench
