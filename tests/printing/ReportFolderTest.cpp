/*
 * Checks that install() copies in the layouts that are missing, that each one can be loaded, and
 * that a second run leaves a changed layout alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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
    // The block closes the file, so the adjusted text is on disk before install() runs again.
    QFile f(reportfolder::path("Analitico1.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(adjusted);
  }
  // One layout is missing while another is altered, so the second run must decide file by file.
  ASSERT_TRUE(QFile::remove(reportfolder::path("Analitico4_n.rpt")));
  reportfolder::install();
  QFile kept(reportfolder::path("Analitico1.rpt"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), adjusted);
  EXPECT_TRUE(QFile::exists(reportfolder::path("Analitico4_n.rpt")));
}
