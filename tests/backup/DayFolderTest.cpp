/*
 * Lays out small folder trees in a temporary directory, runs the day folder steps on them and
 * compares the whole tree afterwards. A tree is written from a map and read back into the same
 * kind of map, so a folder left over or lost shows as a difference.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "backup/DayFolder.h"

namespace cal {
namespace {

// A Resguardo folder laid out by hand: each folder named with the one file
// that tells it apart.
using Layout = std::map<QString, QString>;

// The files stay empty, since only their names are compared. Folders already under root are kept,
// which the last test relies on when it calls this twice.
void make(const QDir& root, const Layout& folders) {
  for (const auto& [folder, file] : folders) {
    root.mkpath(folder);
    QFile f(QDir(root.filePath(folder)).filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
}

// Several files in one folder are joined by commas, so an extra file changes the value and fails
// the comparison.
Layout read(const QDir& root) {
  Layout out;
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    out[folder] = QDir(root.filePath(folder)).entryList(QDir::Files).join(',');
  return out;
}

// A backup cut short between its steps, and what the next start makes of it.
TEST(DayFolder, AReplacementCutShortIsPutRightAtTheNextStart) {
  struct Case {
    const char* name;
    Layout before, after;
  };
  // In the third case 20260307_2 is taken and 20260307_3.incompleto already uses the number 3, so
  // the folder set aside becomes 20260307_4. It is kept because it holds validez.db; the second
  // case drops one that does not.
  const Case cases[] = {
      {"cut between the renames: the earlier folder gets its name back",
       {{"20260307.anterior", "viejo"}, {"20260307.incompleto", "nuevo"}},
       {{"20260307", "viejo"}, {"20260307.incompleto", "nuevo"}}},
      {"cut after the new folder took the name: the earlier one goes",
       {{"20260307.anterior", "viejo"}, {"20260307", "nuevo"}},
       {{"20260307", "nuevo"}}},
      {"a first start's whole backup aside is kept under a free name",
       {{"20260307.anterior", "validez.db"}, {"20260307", "nuevo"}, {"20260307_2", "otro"}, {"20260307_3.incompleto", "x"}},
       {{"20260307", "nuevo"}, {"20260307_2", "otro"}, {"20260307_3.incompleto", "x"}, {"20260307_4", "validez.db"}}},
      {"several days at once, and a day with nothing aside untouched",
       {{"20260305.anterior", "a"}, {"20260306.anterior", "b"}, {"20260306", "c"}, {"20260307", "d"}},
       {{"20260305", "a"}, {"20260306", "c"}, {"20260307", "d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory, as folders of an earlier case would show up in the
    // comparison.
    QTemporaryDir dir;
    const QDir root(dir.path());
    make(root, c.before);
    backup::settleDayFolders(root.path());
    EXPECT_EQ(read(root), c.after);
  }
}

TEST(DayFolder, TheNextReplacementFirstPutsRightOneCutShort) {
  QTemporaryDir dir;
  const QDir root(dir.path());
  make(root, {{"20260307.anterior", "viejo"}, {"fresco", "nuevo"}});
  backup::replaceDayFolder(root.filePath("fresco"), root.filePath("20260307"));
  EXPECT_EQ(read(root), (Layout{{"20260307", "nuevo"}}));

  // Over a first start's whole backup, which is kept.
  make(root, {{"20260308", "validez.db"}, {"fresco", "nuevo"}});
  // The first replacement used up "fresco", so it was made again above. 20260307 is still there
  // from the first half and belongs in the expected tree.
  backup::replaceDayFolder(root.filePath("fresco"), root.filePath("20260308"));
  EXPECT_EQ(read(root), (Layout{{"20260307", "nuevo"}, {"20260308", "nuevo"}, {"20260308_2", "validez.db"}}));
}

}  // namespace
}  // namespace cal
