#include "store/BulkInsert.h"

#include <sqlite3.h>

#include <stdexcept>

#include "store/Database.h"

namespace cal {

BulkInsert::BulkInsert(Database& db, const QString& qualifiedName, const schema::Table& def)
    : db_(db), def_(def), sql_(Database::insertSql(qualifiedName, def)) {
  st_ = db_.compile(sql_);
}

BulkInsert::~BulkInsert() { sqlite3_finalize(st_); }

void BulkInsert::add(const Record& r) {
  if (&r.table() != &def_) throw std::logic_error(("row of another table for " + def_.name).toStdString());
  const QVariantList values = Database::insertValues(r);
  sqlite3_reset(st_);
  if (!Database::bind(st_, values)) db_.fail(sql_);
  if (sqlite3_step(st_) != SQLITE_DONE) {
    sqlite3_reset(st_);
    db_.fail(sql_);
  }
  ++added_;
}

qint64 BulkInsert::lastRowid() const { return sqlite3_last_insert_rowid(db_.db_); }

}  // namespace cal
