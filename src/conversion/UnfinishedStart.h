#pragma once

namespace cal {
class Database;

// A mark inside the database that a first start is under way: written before
// anything else into the new database and cleared just before the marker is
// written. A database that still bears it was left by a first start that did
// not end, holds nothing of the user's own, and is rebuilt without a backup.
namespace unfinished {

void mark(Database& db);
bool marked(Database& db);
void clear(Database& db);

}  // namespace unfinished
}  // namespace cal
