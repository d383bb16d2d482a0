#pragma once
#include <QString>
#include <optional>

#include "store/Record.h"

namespace cal {
class Database;

// Rows of the four per-establishment catalogues (grillaestable, condicion,
// tipodoc, tipocali), however they come to be written: seeded for a new
// establishment, typed in an editor, or added by the first-start conversion.
namespace catalogue_rows {

// A new active entry stamped now. Grid establishments also get the printed
// text, which is the entry's own text unless one is given.
Record entry(const QString& table, const QString& cue, const QString& anexo, qint64 code, const QString& text,
             int elegir = 0, const std::optional<QString>& printedText = std::nullopt);

// The establishment's highest code in the catalogue, withdrawn entries
// included, plus 1 (1 for the first entry). `table` is one of the four.
qint64 nextCode(Database& db, const QString& table, const QString& cue, const QString& anexo);

}  // namespace catalogue_rows
}  // namespace cal
