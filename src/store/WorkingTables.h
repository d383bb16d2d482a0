#pragma once
#include <QString>
#include <optional>

#include "store/Record.h"

namespace cal {

class Database;

// Scratch copies of stored tables in the working database (schema "work").
namespace working {

// Makes an empty working table of a stored table's structure.
void makeWorkingTable(Database& db, const QString& name, const QString& storedTable);

// Leaves `row` as the only row of the working table work.<name> (none: empty).
void setOnlyRow(Database& db, const QString& name, const std::optional<Record>& row);

}  // namespace working
}  // namespace cal
