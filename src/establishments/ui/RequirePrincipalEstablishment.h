#pragma once
#include <optional>

#include "store/Record.h"

namespace cal {
class Database;

// The principal establishment for a screen that needs one; when the check
// refuses, its refusal is shown and nothing is returned.
std::optional<Record> requirePrincipalEstablishment(Database& db, bool refuseWithdrawn);

}  // namespace cal
