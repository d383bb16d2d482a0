/*
 * Takes an installation through the program's start in order, throwing at the first step that
 * fails, and leaves the lock and the open database with the object.
 */
#include "crash/ProgramStart.h"

#include <stdexcept>

#include "conversion/FirstStart.h"
#include "backup/DayFolder.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "conversion/Upgrades.h"
#include "store/WorkingFolder.h"

namespace cal::test {

StartedProgram::StartedProgram() {
  paths::ensureFolder(paths::installFolder());
  // Taken before the first start or the database touches the folder. Being declared before db, it
  // is also released after the database closes.
  lock = std::make_unique<InstanceLock>(paths::installFolder());
  if (!lock->acquire()) throw std::runtime_error("the running-copy lock was not taken over");
  if (!marker::exists()) {
    const FirstRunSetup::Result r = runFirstStart([](const QString&) {});
    if (r.outcome != FirstRunSetup::Outcome::Done)
      throw std::runtime_error(("the first start stopped: " + r.refusal.value_or(Message()).text).toStdString());
  }
  if (const Refusal missing = marker::missingDatabase()) throw std::runtime_error(missing->text.toStdString());
  db = std::make_unique<Database>(paths::databaseFile(), paths::workingDatabase());
  applyUpgradeSteps(*db);
  cleanWorkingFolder(*db);
  backup::settleDayFolders(paths::backupFolder());
}

}  // namespace cal::test
