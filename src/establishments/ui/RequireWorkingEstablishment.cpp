/*
 * Runs working::check for a screen: a row found is passed on silently, while a refusal appears as
 * a warning box.
 */
#include "establishments/ui/RequireWorkingEstablishment.h"

#include "establishments/WorkingEstablishment.h"
#include "platform/Messages.h"

namespace cal {

std::optional<Record> requireWorkingEstablishment(Database& db, bool refuseWithdrawn) {
  auto found = working::check(db, refuseWithdrawn);
  if (!found.row) messages().show(found.refusal, box::Warning, "Se ha producido un Error");
  return found.row;
}

}  // namespace cal
