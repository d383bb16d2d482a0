#include "conversion/UnfinishedStart.h"

#include "store/Database.h"

namespace cal::unfinished {
namespace {

const char* kTable = "primer_inicio_en_curso";

}  // namespace

void mark(Database& db) { db.exec(QString("CREATE TABLE IF NOT EXISTS %1 (desde TEXT)").arg(kTable)); }

bool marked(Database& db) { return db.tableExists(kTable); }

void clear(Database& db) { db.exec(QString("DROP TABLE IF EXISTS %1").arg(kTable)); }

}  // namespace cal::unfinished
