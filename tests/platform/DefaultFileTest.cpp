#include <gtest/gtest.h>

#include <QDir>

#include "platform/Paths.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

#ifndef Q_OS_WIN
// Without a drive C:, a name the screens offer on it ("c:\Alumnos") is a file
// of the user's documents folder, never one named "c:\Alumnos" at the root.
TEST(DefaultFile, ANameOnDriveCLandsInTheDocumentsFolder) {
  test::TempInstall m;
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qunsetenv("XDG_CONFIG_HOME");
  const QString home = QDir::homePath();
  struct Case {
    const char* given;
    bool documentsExist;
    QString expected;
  };
  const Case cases[] = {
      {"c:\\Alumnos", true, home + "/Documents/Alumnos"},
      {"c:\\Alumnos", false, home + "/Alumnos"},
      {"C:\\ERRORES_IMPRESIONES", true, home + "/Documents/ERRORES_IMPRESIONES"},
      {"c:/Analiticos", true, home + "/Documents/Analiticos"},
      {"/tmp/otro", true, "/tmp/otro"},
      {"Alumnos", true, "Alumnos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const QString docs = home + "/Documents";
    if (c.documentsExist)
      ASSERT_TRUE(QDir().mkpath(docs));
    else
      QDir(docs).removeRecursively();
    EXPECT_EQ(paths::defaultFile(QString::fromUtf8(c.given)), c.expected);
    EXPECT_FALSE(paths::defaultFile(QString::fromUtf8(c.given)).contains('\\'));
  }
  if (!oldConfig.isNull()) qputenv("XDG_CONFIG_HOME", oldConfig);
}
#endif

}  // namespace
