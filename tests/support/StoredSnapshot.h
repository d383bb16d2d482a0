#pragma once
#include <QString>

namespace cal {
class Database;

namespace test {

// Every stored table's rows (the 17 and materias) as text, in stored order:
// what "left as it was" and "back as it was" compare.
QString storedSnapshot(Database& db);

}  // namespace test
}  // namespace cal
