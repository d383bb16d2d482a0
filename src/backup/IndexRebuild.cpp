#include "backup/IndexRebuild.h"

#include "store/Database.h"

namespace cal::backup {

IndexRebuild::IndexRebuild(Database& db, const QString& table) : db_(db) {
  indexes_ = db_.rows(
      "SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL", {table});
  for (const QVariantList& index : std::as_const(indexes_))
    db_.exec(QString("DROP INDEX main.\"%1\"").arg(index[0].toString().replace('"', "\"\"")));
}

void IndexRebuild::rebuild() {
  for (const QVariantList& index : std::as_const(indexes_)) db_.exec(index[1].toString());
  indexes_.clear();
}

}  // namespace cal::backup
