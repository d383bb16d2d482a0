/*
 * Tests a row against the criteria, stopping at the first that fails; with none set, every row
 * passes.
 */
#include "plans/ProgramFilter.h"

namespace cal {

bool ProgramFilter::keeps(const Record& row) const {
  if (tipotitulo != 0 && row.integer("tipotitulo") != tipotitulo) return false;
  for (const auto& [column, text] : texts)
    if (!text.isEmpty() && !row.text(column).contains(text, Qt::CaseSensitive)) return false;
  return true;
}

}  // namespace cal
