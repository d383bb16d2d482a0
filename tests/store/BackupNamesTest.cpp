#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "store/BackupNames.h"

using namespace cal;

namespace {

void makeFolders(const QDir& root, const QStringList& names) {
  for (const QString& n : names) ASSERT_TRUE(root.mkpath(n)) << n.toStdString();
}

}  // namespace

// The names are those already on schools' disks: a folder made under another
// would no longer be found, settled or kept.
TEST(BackupNames, TheNamesOnDiskStayAsTheyAre) {
  const QString root = "/r";
  EXPECT_EQ(backupnames::dayFolder(root, QDate(2026, 3, 7)), "/r/20260307");
  EXPECT_EQ(backupnames::timedFolder(root, QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))), "/r/20260307_090503");
  EXPECT_EQ(backupnames::timedFolder(root, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))), "/r/20261231_235959");
  EXPECT_EQ(backupnames::writing("/r/20260307"), "/r/20260307.incompleto");
  EXPECT_EQ(backupnames::setAside("/r/20260307"), "/r/20260307.anterior");
  EXPECT_EQ(backupnames::setAsideFilter(), "*.anterior");
  EXPECT_EQ(backupnames::setAsideFrom("20260307_2.anterior"), "20260307_2");
}

// A name stays taken while a folder is being written under it, so a folder
// left unfinished is never mistaken for the backup that later takes its name.
TEST(BackupNames, AFreeNameSkipsFoldersWrittenAndBeingWritten) {
  struct Case {
    QStringList there;
    QString first, numbered;
  };
  const QList<Case> cases = {
      {{}, "20260307", "20260307_2"},
      {{"20260307"}, "20260307_2", "20260307_2"},
      {{"20260307.incompleto"}, "20260307_2", "20260307_2"},
      {{"20260307", "20260307_2", "20260307_3.incompleto"}, "20260307_4", "20260307_4"},
      {{"20260307.anterior", "20260307_3"}, "20260307", "20260307_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.there.join(' ').toStdString());
    QTemporaryDir tmp;
    const QDir root(tmp.path());
    makeFolders(root, c.there);
    const QString base = root.filePath("20260307");
    EXPECT_EQ(backupnames::firstFree(base), root.filePath(c.first));
    EXPECT_EQ(backupnames::numberedFree(base), root.filePath(c.numbered));
  }
}
