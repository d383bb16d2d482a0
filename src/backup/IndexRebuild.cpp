/*
 * Drops the indexes on construction; only an explicit rebuild() call creates them again.
 */
#include "backup/IndexRebuild.h"

#include "store/Database.h"

namespace cal::backup {

IndexRebuild::IndexRebuild(Database& db, const schema::Table& def) : db_(db), def_(def) { db_.dropIndexes(def_); }

void IndexRebuild::rebuild() { db_.createIndexes(def_); }

}  // namespace cal::backup
