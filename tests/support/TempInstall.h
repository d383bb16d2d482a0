#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "store/Database.h"
#include "support/ScriptedMessages.h"

namespace cal::test {

// A temporary machine: ProgramFiles, TMPDIR and HOME point into one
// temporary folder, so the install folder, the working folder and the desktop
// are the test's own. Restores the environment when it ends.
class TempInstall {
 public:
  TempInstall();
  ~TempInstall();

  QString root() const { return dir_.path(); }
  QString install() const;
  // Runs the first-run setup (no previous database) and opens the database.
  Database& setUp();
  Database& db();
  void closeDb() { db_.reset(); }

  // Inserts a row built from field/value pairs into a stored table.
  void insert(const QString& table, const QVariantMap& values);

  ScriptedMessages messages;

 private:
  QTemporaryDir dir_;
  QByteArray oldProgramFiles_, oldTmp_, oldHome_, oldHomePath_;
  std::unique_ptr<Database> db_;
};

}  // namespace cal::test
