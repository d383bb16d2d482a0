#pragma once
#include <QString>

#include "platform/Dbf.h"
#include "store/Schema.h"

namespace cal {
class Database;

// The DBF field list of a schema table.
QList<dbf::Field> dbfFields(const schema::Table& def);
// Writes a stored (or working) table as a DBF table file, every field of the
// schema in order; columns an older database lacks are written blank.
void writeTableFile(Database& db, const schema::Table& def, const QString& qualifiedName, const QString& path);
// Saves the 17 tables and materias as DBF files into `folder`.
void writeAllTableFiles(Database& db, const QString& folder);

}  // namespace cal
