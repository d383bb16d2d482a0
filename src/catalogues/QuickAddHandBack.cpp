/*
 * Answers the screen that opened a quick-add screen, either as a document type or as a column of a
 * year page.
 */
#include "catalogues/QuickAddHandBack.h"

#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "catalogues/QuickAddCaller.h"

namespace cal {

void handBackQuickAdd(QuickAddCaller& caller, const Catalogue& c, const CatalogueEntries* entries,
                      const QString& solapa, std::optional<qint64> savedCode) {
  if (c.answersDocumentType()) {
    // The refill comes before the answer, so a newly saved code is already listed when it gets
    // selected.
    if (entries) caller.refillDocumentTypes(entries->listed(false, c.listedText));
    if (savedCode)
      caller.selectDocumentType(*savedCode);
    else
      caller.restoreDocumentType();
    return;
  }
  if (entries) caller.refillGradeLists(c.askingColumn, entries->listed(true, c.listedText));
  if (savedCode)
    caller.setAskingRowCode(c.askingColumn, solapa, *savedCode);
  else
    caller.restoreAskingRow(c.askingColumn, solapa);
}

}  // namespace cal
