#pragma once
#include <QString>

namespace cal {
class Database;

// A database found without its marker may hold the school's data: before the
// first start replaces it, it is saved whole, whatever tables and columns it
// has, schema or not.
namespace rescue {

// Whether some table holds a row that the first start would not write itself
// (the fixed rows of a new database do not count; a changed one does).
bool holdsData(Database& db);
// Saves every table with every column as DBF tables, and the database itself
// as validez.db, into a new dated folder under Resguardo; returns the folder.
// Throws cal::Error.
QString save(Database& db);

}  // namespace rescue
}  // namespace cal
