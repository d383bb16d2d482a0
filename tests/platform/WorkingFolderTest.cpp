/*
 * Checks how the program picks its folders from environment variables. One test covers the
 * per-user working folder under TMPDIR, its permissions and its owner; the other walks the sources
 * of the install folder in order of precedence. Both change variables of the whole process, so
 * they save the old values first and put them back at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "platform/Error.h"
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
  // The folder exists beforehand and is open to group and others, so the permission check below
  // passes only if workingFolder() tightens a folder it finds, not just one it creates.
  QFile::setPermissions(expected, QFileDevice::Permissions(0x7777));
  EXPECT_EQ(paths::workingFolder(), expected);
  const auto perms = QFileInfo(expected).permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup));
#ifndef Q_OS_WIN
  // A folder of that name that belongs to someone else is never used.
  if (getuid() == 0) {
    // Giving a folder away needs root, hence the test on getuid(); under any other user this part
    // is skipped.
    ASSERT_EQ(chown(expected.toLocal8Bit().constData(), 65534, 65534), 0);
    const QString other = paths::workingFolder();
    EXPECT_NE(other, expected);
    EXPECT_TRUE(other.startsWith(QDir::homePath())) << other.toStdString();
    EXPECT_EQ(QFileInfo(other).ownerId(), 0u);
  }
#endif
  // A null value means the variable was not set at all, which differs from set but empty, so it is
  // removed rather than restored as empty.
  if (oldUser.isNull())
    qunsetenv("USER");
  else
    qputenv("USER", oldUser);
}

// Where the install folder is taken from, in order; without any of them the
// program has no place of its own and says so, rather than making its
// folders at the root of the file system.
TEST(InstallFolder, ComesFromProgramFilesTheDataFolderOrHomeAndNeverTheRoot) {
  TempInstall m;
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  const QString root = m.root();
  struct Case {
    QString programFiles, data, home;
    QString expected;  // empty: refused
  };
  // Each row drops a source that an earlier row had: ProgramFiles wins over the data folder, which
  // wins over HOME, and only HOME gets .local/share added. The fourth row shows that the data
  // folder is enough without HOME.
  const QList<Case> cases{
      {root + "/pf", root + "/datos", root + "/casa", root + "/pf/Caldrimo"},
      {{}, root + "/datos", root + "/casa", root + "/datos/Caldrimo"},
      {{}, {}, root + "/casa", root + "/casa/.local/share/Caldrimo"},
      {{}, root + "/datos", {}, root + "/datos/Caldrimo"},
      {{}, {}, {}, {}},
  };
  const auto set = [](const char* name, const QString& value) {
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value.toUtf8());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.programFiles + "|" + c.data + "|" + c.home).toStdString());
    set("ProgramFiles", c.programFiles);
    set("XDG_DATA_HOME", c.data);
    set("HOME", c.home);
    if (c.expected.isEmpty()) {
      try {
        paths::installFolder();
        // Reached only when installFolder() returns, since a refusal throws past it.
        ADD_FAILURE() << "no refusal";
      } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("la variable de entorno HOME no está definida")) << e.message().toStdString();
      }
    } else {
      EXPECT_EQ(paths::installFolder(), c.expected);
    }
  }
  if (oldData.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", oldData);
}

}  // namespace
