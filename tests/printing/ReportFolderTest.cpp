/*
 * Checks where report layouts are looked up and what installing them does to files already there.
 * `folder()` picks the current folder or the install folder's TOLMAV, `path()` builds on that
 * choice, and `install()` fills in the install folder whichever was picked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ReportLayoutParser.h"
#include "printing/ReportChoice.h"
#include "printing/ReportFolder.h"
#include "support/TempInstall.h"

using namespace cal;

TEST(ReportFolder, InstallsMissingLayoutsAndKeepsASchoolsOwn) {
  test::TempInstall machine;
  EXPECT_EQ(reportfolder::folder(), QDir(machine.install()).filePath("TOLMAV"));
  reportfolder::install();
  for (const QString& file : reportchoice::all()) {
    EXPECT_TRUE(QFile::exists(reportfolder::path(file))) << file.toStdString();
    EXPECT_NO_THROW(report::loadLayout(reportfolder::path(file))) << file.toStdString();
  }
  const QByteArray adjusted = "report 1\nunit mm\npage 216 356\nband detail 5\n";
  {
    // The inner scope closes the file, which flushes the buffered write before `install()` runs
    // over it.
    QFile f(reportfolder::path("Analitico1.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(adjusted);
  }
  // Must succeed, or the last check would find the old file and prove nothing about a missing
  // layout being put back.
  ASSERT_TRUE(QFile::remove(reportfolder::path("Analitico4_n.rpt")));
  reportfolder::install();
  QFile kept(reportfolder::path("Analitico1.rpt"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), adjusted);
  EXPECT_TRUE(QFile::exists(reportfolder::path("Analitico4_n.rpt")));
}

TEST(ReportFolder, TheCurrentFolderServesWhenItsPathHoldsTolmav) {
  test::TempInstall machine;
  QTemporaryDir places;
  const QString before = QDir::currentPath();
  struct Case {
    const char* current;  // under a temporary folder
    bool itServes;        // else the install folder's
  };
  // The match is case-sensitive and covers the whole path: `TOLMAV escuela/informes` serves though
  // its last folder is `informes`, while `tolmav` does not.
  const Case cases[] = {
      {"TOLMAV", true},
      {"escuela/TOLMAV", true},
      {"TOLMAV escuela/informes", true},
      {"tolmav", false},
      {"Tolmav", false},
      {"informes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    const QString current = QDir(places.path()).filePath(c.current);
    ASSERT_TRUE(QDir().mkpath(current));
    ASSERT_TRUE(QDir::setCurrent(current));
    // Asks for the path again because the system may spell it differently from `current`, for
    // instance with links resolved.
    const QString expected = c.itServes ? QDir::currentPath() : QDir(machine.install()).filePath("TOLMAV");
    EXPECT_EQ(reportfolder::folder(), expected);
    EXPECT_EQ(reportfolder::path("Analitico1.rpt"), QDir(expected).filePath("Analitico1.rpt"));
    // The program's own layouts always go to the install folder's.
    reportfolder::install();
    EXPECT_TRUE(QFile::exists(QDir(machine.install()).filePath("TOLMAV/Analitico1.rpt")));
    EXPECT_FALSE(QFile::exists(QDir(current).filePath("Analitico1.rpt")));
  }
  // The current folder belongs to the whole process, so it is put back before `places` goes out of
  // scope and removes its folders.
  QDir::setCurrent(before);
}
