#pragma once
#include <QString>

namespace cal::backup {

// Puts the freshly written folder `fresh` in the place of the day's backup
// folder `target` (the names are backupnames'). The earlier folder is first
// renamed "<target>.anterior", then the new one takes the name, then the
// earlier one goes; a first start's whole backup (it holds validez.db) is
// never deleted but kept under a free name "<target>_N". A run cut short
// between these steps leaves the earlier folder aside, which settleDayFolder
// puts right. Throws cal::Error.
void replaceDayFolder(const QString& fresh, const QString& target);

// Puts right a replacement cut short: an earlier folder left aside gets its
// name back when no new folder took it, else it goes (or is kept under a free
// name) as a replacement that ran whole would have done.
void settleDayFolder(const QString& target);
// The same for every day folder under `root` (Resguardo), at each start.
void settleDayFolders(const QString& root);

}  // namespace cal::backup
