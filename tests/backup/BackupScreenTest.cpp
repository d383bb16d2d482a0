#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "backup/ui/BackupScreen.h"
#include "platform/Paths.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

TEST(BackupScreen, GenerarWritesTheDaysFolderOnceTheInstallationHoldsData) {
  test::TempInstall in;
  in.setUp();
  QWidget opener;
  {
    // A fresh installation has nothing of its own to save.
    auto* s = new BackupScreen(in.db(), &opener);
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    s->open();
    EXPECT_FALSE(test::enabled(s, "generar"));
    test::click(s, "salir");
    EXPECT_TRUE(in.messages.shown.isEmpty());
    delete s;
  }
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  auto* s = new BackupScreen(in.db(), &opener);
  s->setAttribute(Qt::WA_DeleteOnClose, false);
  s->open();
  EXPECT_TRUE(QFileInfo(paths::backupFolder()).isDir());
  ASSERT_TRUE(test::enabled(s, "generar"));

  in.messages.answer({box::AnswerNo});
  test::click(s, "generar");
  const QString day = QDir(paths::backupFolder()).filePath(QDate::currentDate().toString("yyyyMMdd"));
  EXPECT_FALSE(QFileInfo::exists(day));

  in.messages.clear();
  test::click(s, "generar");
  ASSERT_EQ(in.messages.shown.size(), 2);
  EXPECT_EQ(in.messages.shown[1].text,
            "En " + QDir::toNativeSeparators(day) + " Se ha Realizado una copia de las Tablas del Sistema.");
  EXPECT_EQ(in.messages.shown[1].title, "Resguardo de Información");
  EXPECT_TRUE(QFileInfo::exists(QDir(day).filePath("TIPODOC.dbf")));
  EXPECT_FALSE(test::enabled(s, "generar"));
  in.messages.clear();
  test::click(s, "salir");
  EXPECT_TRUE(in.messages.shown.isEmpty());
  EXPECT_TRUE(opener.isEnabled());
  delete s;
}

}  // namespace
}  // namespace cal
