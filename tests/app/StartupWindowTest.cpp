/*
 * Runs the start-up window over a temporary installation and listens to its finished signal for
 * whether the program may go on. Each test first puts the disk in one state: a complete install,
 * nothing at all, a garbage previous database, a plain file in the folder's place, or a marker
 * whose database is gone. The listener is connected before run(), because most tests read the
 * outcome right after that call without turning the event loop. Afterwards they check what the
 * user was told and which files exist.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/ui/StartupWindow.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

TEST(StartupWindow, WithTheMarkerItChangesNothingAndOpensTheMainWindow) {
  TempInstall m;
  m.setUp();
  // Closing comes before the time is read, since closing a database can itself write to its file.
  m.closeDb();
  const auto before = QFileInfo(paths::databaseFile()).lastModified();
  StartupWindow s(0);
  bool opened = false;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  // Gives the signal up to 20 turns of the event loop, each limited to 20 ms, and stops as soon as
  // it arrives.
  for (int i = 0; i < 20 && !opened; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(opened);
  EXPECT_EQ(QFileInfo(paths::databaseFile()).lastModified(), before);
}

TEST(StartupWindow, WithoutTheMarkerItRunsTheSetup) {
  TempInstall m;
  StartupWindow s(0);
  bool opened = false;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(marker::exists());
  EXPECT_EQ(s.progressText(), "");
}

TEST(StartupWindow, AnUnreadablePreviousDatabaseIsToldAndNothingIsWritten) {
  TempInstall m;
  QDir().mkpath(paths::installFolder());
  QFile f(paths::previousDatabase());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("garbage");
  f.close();
  StartupWindow s(0);
  // Starts as true, so the false expected below can only come from the signal; a window that never
  // finishes fails the test.
  bool opened = true;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_FALSE(opened);
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_TRUE(m.messages.last().contains("Analiticos.mdb")) << m.messages.last().toStdString();
  EXPECT_FALSE(marker::exists());
  EXPECT_FALSE(QFile::exists(paths::databaseFile()));
}

TEST(StartupWindow, AFailureDuringTheSetupIsToldInItsErrorLabel) {
  TempInstall m;
  QDir().mkpath(QFileInfo(paths::installFolder()).path());
  QFile blocker(paths::installFolder());  // a file where the install folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  StartupWindow s(0);
  bool opened = true;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_FALSE(opened);
  const QStringList lines = s.errorText().split('\n');
  ASSERT_EQ(lines.size(), 3) << s.errorText().toStdString();
  EXPECT_TRUE(lines[0].startsWith("Error message: "));
  EXPECT_TRUE(lines[1].startsWith("Line number of error: "));
  EXPECT_TRUE(lines[2].startsWith("Program with error: "));
  EXPECT_EQ(m.messages.notices, QStringList{lines[1]});
  EXPECT_FALSE(marker::exists());
}

// A marker whose database is gone: the start stops with what to do, and
// creates no empty database in its place.
TEST(StartupWindow, AMarkerWithoutItsDatabaseStopsAndCreatesNothing) {
  TempInstall m;
  m.setUp();
  m.closeDb();
  // SQLite's two companion files go too, so nothing of the old database is left beside the marker.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(paths::databaseFile() + suffix);
  StartupWindow s(0);
  bool opened = true;
  QObject::connect(&s, &StartupWindow::finished, [&opened](bool ok) { opened = ok; });
  s.run();
  EXPECT_FALSE(opened);
  ASSERT_EQ(m.messages.shown.size(), 1);
  const QString told = m.messages.last();
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(paths::installFolder()))) << told.toStdString();
  EXPECT_TRUE(told.contains("Restaure un resguardo")) << told.toStdString();
  EXPECT_TRUE(told.contains("borre el archivo " + QDir::toNativeSeparators(paths::markerFile()))) << told.toStdString();
  EXPECT_FALSE(QFile::exists(paths::databaseFile()));
  EXPECT_TRUE(marker::exists());
}

}  // namespace
