#include "store/WorkingFolder.h"

#include <QDir>

#include "platform/Paths.h"
#include "store/Database.h"

namespace cal {

void cleanWorkingFolder(Database& db) {
  // Made anew rather than emptied table by table: a program that died while
  // writing it may have left it torn anywhere, not only in its schema.
  db.resetWorkingDatabase();
  QDir dir(paths::workingFolder());
  const QStringList own = {"w*.dbf", "w*.cdx", "w*.idx", "w*.fpt", "w*.xls", "w*.txt", "anterior.mdb"};
  for (const QString& f : dir.entryList(own, QDir::Files)) dir.remove(f);
}

}  // namespace cal
