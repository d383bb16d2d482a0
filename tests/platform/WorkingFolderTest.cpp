/*
 * Checks that the user's working folder is closed to other users, and that a folder owned by
 * someone else is passed over for one under the home directory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "platform/Paths.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

TEST(WorkingFolder, IsPrivateToTheUser) {
  TempInstall m;
  const QByteArray oldUser = qgetenv("USER");
  qputenv("USER", "prueba");
  const QString expected = QDir(qEnvironmentVariable("TMPDIR")).filePath("caldrimo-prueba");
  QDir().mkpath(expected);
  // The folder already exists with every permission granted, so the call below has to tighten it
  // and not merely create it closed.
  QFile::setPermissions(expected, QFileDevice::Permissions(0x7777));
  EXPECT_EQ(paths::workingFolder(), expected);
  const auto perms = QFileInfo(expected).permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup));
#ifndef Q_OS_WIN
  // A folder of that name that belongs to someone else is never used.
  if (getuid() == 0) {
    // Changing the owner needs root, hence the check of the user id above.
    ASSERT_EQ(chown(expected.toLocal8Bit().constData(), 65534, 65534), 0);
    const QString other = paths::workingFolder();
    EXPECT_NE(other, expected);
    EXPECT_TRUE(other.startsWith(QDir::homePath())) << other.toStdString();
    EXPECT_EQ(QFileInfo(other).ownerId(), 0u);
  }
#endif
  // A null value means that USER was not set, so it is removed again and not left empty.
  if (oldUser.isNull())
    qunsetenv("USER");
  else
    qputenv("USER", oldUser);
}

}  // namespace
