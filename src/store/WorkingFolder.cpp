#include "store/WorkingFolder.h"

#include <QDir>

#include "platform/Paths.h"
#include "store/Database.h"

namespace cal {

void cleanWorkingFolder(Database& db) {
  const auto tables = db.rows("SELECT name FROM work.sqlite_master WHERE type = 'table'");
  for (const QVariantList& t : tables) db.dropTable("work." + t[0].toString());
  QDir dir(paths::workingFolder());
  const QStringList own = {"w*.dbf", "w*.cdx", "w*.idx", "w*.fpt", "w*.xls", "w*.txt", "anterior.mdb"};
  for (const QString& f : dir.entryList(own, QDir::Files)) dir.remove(f);
}

}  // namespace cal
