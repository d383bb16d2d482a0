#pragma once
#include <QString>
#include <optional>

#include "platform/Messages.h"
#include "store/Record.h"

namespace cal {
class Database;

// The principal establishment, the one the user works on: the first row of
// establecimientos, in stored order, whose principal is 1.
namespace principal {

std::optional<Record> find(Database& db);

// The refusal texts every screen that needs it shows.
inline const char* kMissing = "Debe seleccionar Establecimiento Principal de Carga";
inline const char* kWithdrawn = "Establecimiento Principal de Carga dado de Baja";

// What the check for a principal establishment found: the row, or the refusal
// the screen is to show when there is none (or, with `refuseWithdrawn`, when
// it is withdrawn).
struct Check {
  std::optional<Record> row;
  Refusal refusal;
};
Check check(Database& db, bool refuseWithdrawn);

// Makes the one-row copy work.<name> of the establishment with that key.
void writeCopy(Database& db, const QString& name, const QString& cue, const QString& anexo);
// Rebuilds wprincipal, the one-row copy of the principal establishment (empty
// when there is none).
void writePrincipalCopy(Database& db);

}  // namespace principal
}  // namespace cal

namespace cal::principal {

// Opening the selector: the flagged row (else the first) is flagged at once.
std::optional<Record> flagAtOpening(Database& db);
// "Aceptar": the shown establishment becomes the only flagged row and its
// one-row copy wprincipal is written.
void accept(Database& db, const QString& cue, const QString& anexo);
// The main window's caption naming the principal establishment.
QString caption(const Record& r);

}  // namespace cal::principal
