#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/Messages.h"

namespace cal {
class Database;

using Progress = std::function<void(const QString&)>;

// What the consistency check found, for the start-up window to tell: its
// messages in order and, after errors, whether to ask the user to go on.
struct CheckFindings {
  QList<Message> messages;
  bool askToGoOn = false;
};

// The previous version's database, read once by the first start: its
// consistency check before anything is deleted, and its conversion into the
// freshly created tables.
class PreviousVersion {
 public:
  virtual ~PreviousVersion() = default;
  // Throws PreviousQueryFailed (after writing error.txt) when a query fails.
  virtual CheckFindings check(const Progress& progress) = 0;
  // Throws cal::Error (after writing error.txt) when a query fails.
  virtual void convert(Database& db, const Progress& progress) = 0;
};

struct PreviousVersionOpening {
  std::unique_ptr<PreviousVersion> source;  // null when it could not be opened
  QString reason;                           // why, in the user's words
};

PreviousVersionOpening openPreviousVersion(const QString& mdbPath, const QString& password);

// Adds the "OTRO" entries and fillers the converted catalogues need; on empty
// tables it adds nothing.
void runCatalogueFixUps(Database& db, const Progress& progress);

}  // namespace cal
