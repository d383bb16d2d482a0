#pragma once

namespace cal {
class Database;

// Brings a database made by an earlier setup to the present schema, by the
// marker's row count. A step is counted only after its work has succeeded, so
// a failed step runs again next time; both steps are safe to repeat.
void applyUpgradeSteps(Database& db);

}  // namespace cal
