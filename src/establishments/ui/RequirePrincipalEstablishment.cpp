/*
 * Asks principal::check for the establishment and shows its refusal, which must be set whenever
 * the row is not.
 */
#include "establishments/ui/RequirePrincipalEstablishment.h"

#include "establishments/PrincipalEstablishment.h"
#include "platform/Messages.h"

namespace cal {

std::optional<Record> requirePrincipalEstablishment(Database& db, bool refuseWithdrawn) {
  auto found = principal::check(db, refuseWithdrawn);
  if (!found.row) messages().show(*found.refusal);
  return found.row;
}

}  // namespace cal
