#pragma once
#include <QString>
#include <optional>

namespace cal {
struct Catalogue;
class CatalogueEntries;
class QuickAddCaller;

// What a closing quick-add screen tells its caller: the caller's lists of the
// catalogue refilled (active entries for the year pages, every entry for the
// document type, in code order), and the asking field given the saved entry's
// code, or put back as it was before "OTRO" was chosen when nothing was saved.
// `entries` is null when there is no principal establishment: nothing is refilled.
void handBackQuickAdd(QuickAddCaller& caller, const Catalogue& c, const CatalogueEntries* entries,
                      const QString& solapa, std::optional<qint64> savedCode);

}  // namespace cal
