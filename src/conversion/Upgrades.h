#pragma once
#include <optional>

#include "platform/Messages.h"

namespace cal {
class Database;

// Brings a database made by an earlier setup to the present schema, by the
// marker's row count. A step is counted only after its work has succeeded, so
// a failed step runs again next time; both steps are safe to repeat.
// A damaged marker is first written anew from the database's own state (the
// fields that each step adds), losing nothing; the notice of that is returned
// for the main window to show.
std::optional<Message> applyUpgradeSteps(Database& db);

}  // namespace cal
