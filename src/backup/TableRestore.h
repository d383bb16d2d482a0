#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Progress.h"

namespace cal {
class Database;
namespace exchange {
class RowTally;
}
namespace dbf {
class Reader;
}
namespace schema {
struct Table;
}

namespace backup {
class BackupReader;
using exchange::RowTally;

// Replaces the stored tables with a backup that BackupReader has read and
// checked. The tables as they were are first saved as a backup of their own
// under `root` (Resguardo); then every table is emptied and refilled in one
// transaction, so the restore lands whole or leaves every table as it was.
// Headers, establishments, programs and grade lines are refilled one per key
// with their fields reset as a fresh installation's; the other tables whole.
class TableRestore {
 public:
  TableRestore(Database& db, const BackupReader& backup);

  // Called before each table is refilled (its name); for a progress display.
  std::function<void(const QString& table)> onTable;
  // Told how far the restore has come (rows saved first, then rows restored).
  exchange::Progress progress;

  // Returns the folder that holds the tables as they were. Throws cal::Error
  // (nothing stored changed then).
  QString run(const QString& root, const QDateTime& now);

 private:
  void refill(const QString& table, const QDateTime& now, RowTally& tally);
  void refillRows(const schema::Table& def, dbf::Reader& file, const QList<QPair<int, int>>& map,
                  const QStringList& key, const QDateTime& now, RowTally& tally);

  Database& db_;
  const BackupReader& backup_;
};

}  // namespace backup
}  // namespace cal
