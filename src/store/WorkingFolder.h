#pragma once

namespace cal {
class Database;

// Deletes the working tables of earlier runs: every table of the attached
// working database and this program's own files in its private folder.
void cleanWorkingFolder(Database& db);

}  // namespace cal
