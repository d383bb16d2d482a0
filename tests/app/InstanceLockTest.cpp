/*
 * Checks that one install folder admits one running copy at a time, and that a lock file left by a
 * dead copy does not block the next. The cases are a holder that is killed, a lock given up in the
 * normal way, and a lock file with broken content. Each works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/InstanceLock.h"
#include "support/LockHolder.h"
#include "support/ScriptedMessages.h"

using namespace cal;
using namespace cal::test;

TEST(InstanceLock, ASecondCopyIsRefusedWhileTheFirstRunsAndAllowedAfterItCrashed) {
  QTemporaryDir dir;
  const QString install = dir.filePath("Caldrimo");  // not made yet, as before a first start
  LockHolder first(install);
  ASSERT_TRUE(first.started());

  ScriptedMessages messages;
  InstanceLock second(install);
  EXPECT_FALSE(second.acquireOrSay());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, InstanceLock::kRefusal);
  EXPECT_EQ(messages.shown[0].title, InstanceLock::kTitle);

  first.kill();  // the lock file stays behind, as after a crash
  // The file must still be there, or the next line would only show that a free folder can be
  // locked.
  EXPECT_TRUE(QFile::exists(InstanceLock::fileName(install)));
  EXPECT_TRUE(second.acquireOrSay());
  EXPECT_EQ(messages.shown.size(), 1) << "nothing more is said";
}

TEST(InstanceLock, AClosedCopyLeavesTheFolderFreeForTheNext) {
  QTemporaryDir dir;
  {
    // The block ends the first lock's life, and its destruction is what frees the folder for the
    // lock made after it.
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquire());
    InstanceLock second(dir.path());
    EXPECT_FALSE(second.acquire()) << "the same process holding it counts as a running copy";
  }
  InstanceLock next(dir.path());
  EXPECT_TRUE(next.acquire());
}

TEST(InstanceLock, ALockFileTornByACopyKilledWhileWritingItIsTakenOver) {
  // The contents are 0, 2 and 3 bytes long. The last needs its length spelled out, since a string
  // of zero bytes would otherwise be read as empty.
  for (const QByteArray& torn : {QByteArray(), QByteArray("12"), QByteArray("\0\0\0", 3)}) {
    SCOPED_TRACE(torn.size());
    QTemporaryDir dir;
    // QFile creates no folders, so the install folder has to exist before the torn file can be
    // written into it.
    QDir().mkpath(dir.filePath("Caldrimo"));
    QFile file(InstanceLock::fileName(dir.filePath("Caldrimo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(torn);
    file.close();
    InstanceLock lock(dir.filePath("Caldrimo"));
    EXPECT_TRUE(lock.acquire());
  }
}
