#pragma once

namespace cal {
class Database;

// Deletes the working tables of earlier runs: the attached working database
// is made anew, empty, and this program's own files in its private folder go.
void cleanWorkingFolder(Database& db);

}  // namespace cal
