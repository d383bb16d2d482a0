/*
 * These tests start rival locks on one install folder and check who gets it and what the user is
 * told. They cover a running holder, a killed one, a closed one, a torn lock file and a folder
 * that cannot be written. The last case runs in a forked child, which sends its message back
 * through a pipe, so that the limits it sets on itself never reach the other tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  EXPECT_TRUE(QFile::exists(InstanceLock::fileName(install)));
  // The same object tries again, so an earlier refusal must not keep it from taking the lock
  // later.
  EXPECT_TRUE(second.acquireOrSay());
  EXPECT_EQ(messages.shown.size(), 1) << "nothing more is said";
}

TEST(InstanceLock, AClosedCopyLeavesTheFolderFreeForTheNext) {
  QTemporaryDir dir;
  {
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquire());
    InstanceLock second(dir.path());
    EXPECT_FALSE(second.acquire()) << "the same process holding it counts as a running copy";
  }
  // The block's end destroyed both locks without any explicit release, so the destructor has to
  // free the folder.
  InstanceLock next(dir.path());
  EXPECT_TRUE(next.acquire());
}

TEST(InstanceLock, ALockFileTornByACopyKilledWhileWritingItIsTakenOver) {
  // The zero bytes need their length given: without it the constructor would stop at the first one
  // and repeat the empty case.
  for (const QByteArray& torn : {QByteArray(), QByteArray("12"), QByteArray("\0\0\0", 3)}) {
    SCOPED_TRACE(torn.size());
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Caldrimo"));
    QFile file(InstanceLock::fileName(dir.filePath("Caldrimo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(torn);
    file.close();
    InstanceLock lock(dir.filePath("Caldrimo"));
    EXPECT_TRUE(lock.acquire());
  }
}

namespace {

// Runs `what` in a forked copy of this program and hands back what it returns.
QString inChild(const std::function<QString()>& what) {
  int fds[2];
  if (pipe(fds) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const QByteArray told = what().toUtf8();
    [[maybe_unused]] ssize_t n = write(fds[1], told.constData(), size_t(told.size()));
    // `_exit` skips the exit handlers and the flushing of stdio buffers copied from the parent, so
    // nothing of the test run happens twice.
    _exit(0);
  }
  // While the parent kept its own copy of the write end open, the loop below would never see the
  // end of the data.
  close(fds[1]);
  QByteArray told;
  char buffer[4096];
  // Reading comes before `waitpid`: a child with more to say than the pipe holds would block in
  // `write` and never exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return QString::fromUtf8(told);
}

}  // namespace

// A lock that cannot be made is a folder that cannot be written, told apart
// from a copy that runs, naming the folder.
TEST(InstanceLock, AFolderWhereTheLockCannotBeMadeIsToldAsNotWritable) {
  struct Case {
    const char* name;
    std::function<QString(const QString& root)> install;  // the install folder to start on
    bool fileSizeLimit;                                   // no byte may be written
    const char* reason;
  };
  const Case cases[] = {
      {"a folder that cannot be made",
       [](const QString& root) {
         // A plain file takes the place of the parent folder, so making a folder beneath it fails
         // whatever the user's rights.
         QFile file(QDir(root).filePath("archivo"));
         if (file.open(QIODevice::WriteOnly)) file.close();
         return QDir(root).filePath("archivo/Caldrimo");
       },
       false, "la carpeta no existe"},
      {"no byte may be written", [](const QString& root) { return QDir(root).filePath("Caldrimo"); }, true,
       "el archivo supera el tamaño que el sistema permite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString install = c.install(dir.path());
    const QString told = inChild([&] {
      if (c.fileSizeLimit) {
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write fails with an error that the lock can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        // The hard limit drops to zero too, and an ordinary process cannot raise it again. The
        // pipe is not a regular file, so the answer still gets through.
        setrlimit(RLIMIT_FSIZE, &none);
      }
      ScriptedMessages messages;
      InstanceLock lock(install);
      const bool taken = lock.acquireOrSay();
      if (taken || messages.shown.size() != 1) return QString("<taken or not told>");
      return messages.shown[0].title + "|" + messages.shown[0].text;
    });
    EXPECT_EQ(told, QString(InstanceLock::kUnwritableTitle) + "|No se puede escribir en la carpeta " +
                        QDir::toNativeSeparators(install) + ": " + c.reason + ".");
  }
}
