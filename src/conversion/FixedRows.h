#pragma once

namespace cal {
class Database;

// Creates the 17 tables in their order with their fixed rows.
void createStoredTables(Database& db);

}  // namespace cal
