/*
 * Gives a test its own machine by pointing the environment at subfolders of one temporary folder.
 * The constructor keeps the old values and the destructor puts them back. The database is opened
 * on first use from the paths in force then, and setUp() and insert() share that connection until
 * it is closed.
 */
#include "support/TempInstall.h"

#include <QDir>
#include <stdexcept>

#include "platform/Paths.h"
#include "conversion/FirstStart.h"

namespace cal::test {
namespace {
void restore(const char* name, const QByteArray& value) {
  // A variable that was not set reads as null, one set to nothing as empty but not null; only the
  // first is removed again.
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value);
}
}  // namespace

TempInstall::TempInstall() {
  oldProgramFiles_ = qgetenv("ProgramFiles");
  oldTmp_ = qgetenv("TMPDIR");
  oldHome_ = qgetenv("HOME");
  oldHomePath_ = qgetenv("HOMEPATH");
  QDir(dir_.path()).mkpath("pf");
  QDir(dir_.path()).mkpath("tmp");
  QDir(dir_.path()).mkpath("home");
  qputenv("ProgramFiles", QDir(dir_.path()).filePath("pf").toUtf8());
  qputenv("TMPDIR", QDir(dir_.path()).filePath("tmp").toUtf8());
  qputenv("HOME", QDir(dir_.path()).filePath("home").toUtf8());
  qunsetenv("HOMEPATH");
}

TempInstall::~TempInstall() {
  // Closed first, while the environment still points at the folder it was opened in.
  db_.reset();
  restore("ProgramFiles", oldProgramFiles_);
  restore("TMPDIR", oldTmp_);
  restore("HOME", oldHome_);
  restore("HOMEPATH", oldHomePath_);
}

QString TempInstall::install() const { return paths::installFolder(); }

Database& TempInstall::setUp() {
  auto result = runFirstStart([](const QString&) {});
  if (result.outcome != FirstRunSetup::Outcome::Done)
    throw std::runtime_error(result.refusal.value_or(Message()).text.toStdString());
  return db();
}

Database& TempInstall::db() {
  if (!db_) db_ = std::make_unique<Database>(paths::databaseFile(), paths::workingDatabase());
  return *db_;
}

void TempInstall::insert(const QString& table, const QVariantMap& values) {
  Record r(schema::table(table));
  for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
  db().insert(table, r);
}

}  // namespace cal::test
