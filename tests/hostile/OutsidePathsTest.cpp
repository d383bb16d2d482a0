#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "exchange/SetKind.h"
#include "exchange/SetWriter.h"
#include "platform/Dbf.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "conversion/FirstRunSetup.h"
#include "conversion/PreviousFixture.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

QStringList filesUnder(const QString& root) {
  QStringList out;
  for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    out.append(QDir(root).relativeFilePath(it.next()));
  out.sort();
  return out;
}

// A database found without its marker is saved table by table before it is
// replaced; its table names are whatever made it, and none of them may place
// a file outside the rescue folder or under a name Windows refuses.
TEST(OutsidePathsTest, RescuedTablesAreSavedInsideTheRescueFolderWhateverTheirNames) {
  test::TempInstall m;
  m.setUp();
  const QStringList hostile = {"../../fuera", "a/b", "c:d*e", "..", "tipodoc/../x"};
  for (const QString& name : hostile) {
    const QString quoted = '"' + QString(name).replace('"', "\"\"") + '"';
    m.db().exec("CREATE TABLE " + quoted + " (valor TEXT)");
    m.db().exec("INSERT INTO " + quoted + " VALUES (?)", {name});
  }
  m.closeDb();
  QFile::remove(paths::markerFile());
  const QStringList outsideBefore = filesUnder(m.root());

  ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done);
  const QStringList saved = QDir(paths::backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(saved.size(), 1);
  const QString folder = QDir(paths::backupFolder()).filePath(saved[0]);

  // Every hostile table is in a file of its own directly in the folder.
  QStringList values;
  for (const QString& file : QDir(folder).entryList({"*.dbf"}, QDir::Files)) {
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_]+\\.dbf$").match(file).hasMatch()) << file.toStdString();
    const dbf::Table t = dbf::read(QDir(folder).filePath(file));
    if (t.fields.size() == 1 && t.fields[0].name.toLower() == "valor")
      for (const auto& r : t.records) values.append(r[0].toString().trimmed());
  }
  values.sort();
  QStringList expected = hostile;
  expected.sort();
  EXPECT_EQ(values, expected);

  // No table file landed anywhere else: the marker is the only other DBF.
  for (const QString& file : filesUnder(m.root())) {
    const QString path = QDir(m.root()).filePath(file);
    if (outsideBefore.contains(file) || path.startsWith(folder + "/") || !file.endsWith(".dbf")) continue;
    EXPECT_EQ(QDir::cleanPath(path), QDir::cleanPath(paths::markerFile())) << file.toStdString();
  }
}

// The principal establishment's cue and anexo become the export's folder: any
// that are not 7 and 2 digits are refused before a folder is named.
TEST(OutsidePathsTest, AnExportFolderIsNamedOnlyByDigits) {
  test::TempInstall m;
  m.setUp();
  const exchange::SetWriter writer(m.db(), exchange::SetKind::forPrinting());
  struct Case {
    const char* cue;
    const char* anexo;
    const char* told;
  };
  const Case refused[] = {
      {"../../x", "01", "El CUE \"../../x\" no tiene 7 dígitos"}, {"1234567", "/.", "El anexo \"/.\" no tiene 2 dígitos"},
      {"123456/", "01", "no tiene 7 dígitos"},                     {"1234567", "..", "no tiene 2 dígitos"},
      {"１２３４５６７", "01", "no tiene 7 dígitos"},                {"1234567", "0\n", "no tiene 2 dígitos"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.cue);
    try {
      writer.folder(QString::fromUtf8(c.cue), QString::fromUtf8(c.anexo));
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.told))) << e.message().toStdString();
    }
  }
  EXPECT_EQ(QDir::fromNativeSeparators(writer.folder("1234567", "01")),
            paths::installFolder() + "/Exportacion/123456701/Para Imprimir");
}

}  // namespace
