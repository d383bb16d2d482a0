#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include "platform/Paths.h"
#include "conversion/FirstRunSetup.h"
#include "conversion/PreviousFixture.h"
#include "support/TempInstall.h"

using namespace cal;

namespace {

const QString kPassword = QStringLiteral("Zq7Clave;Pwd=otra");

// Every form the password could take in a file.
QList<QByteArray> encodings(const QString& secret) {
  return {secret.toUtf8(), secret.toLatin1(),
          QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2),
          secret.section(';', 0, 0).toUtf8(), secret.section(';', 0, 0).toLatin1()};
}

int occurrences(const QByteArray& bytes, const QString& secret) {
  int n = 0;
  for (const QByteArray& form : encodings(secret)) n = std::max(n, int(bytes.count(form)));
  return n;
}

// What the Qt log received while it lives.
class LogCapture {
 public:
  LogCapture() {
    lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      lines().append(text);
    });
  }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  static QStringList& lines() {
    static QStringList l;
    return l;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

// The password of the previous database lives in the settings and reaches
// only the driver: whatever the first start meets, no message, log line or
// file it leaves (error.txt, workbooks, backups, the database) holds it, and
// the settings file holds it once, as the setting.
TEST(SecretsTest, ThePreviousDatabasePasswordStaysInItsSetting) {
  struct Case {
    const char* name;
    const char* fixture;  // nullptr: the bytes below
    QByteArray bytes;
    const char* renamed;  // a column renamed so that a query fails (error.txt)
  };
  const Case cases[] = {
      {"clean", "clean.mdb", {}, nullptr},
      {"consistency errors", "with-errors.mdb", {}, nullptr},
      {"failed query", "clean.mdb", {}, "COD_CONDICION"},
      {"not an Access file", nullptr, QByteArray(4096, '\x5a'), nullptr},
      {"empty file", nullptr, QByteArray(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempInstall m;
    const QString config = m.root() + "/config";
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    {
      QSettings s("Caldrimo", "Caldrimo");
      s.setValue("previous/password", kPassword);
      s.sync();
    }
    if (c.fixture) {
      test::putPreviousDatabase(c.fixture, c.renamed ? QString(c.renamed) : QString());
    } else {
      QDir().mkpath(paths::installFolder());
      QFile f(paths::previousDatabase());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }

    LogCapture log;
    const auto result = test::runSetup();
    QStringList told = m.messages.texts() + m.messages.notices + LogCapture::lines();
    if (result.refusal) told << result.refusal->text << result.refusal->title;
    for (const QString& text : told) EXPECT_EQ(occurrences(text.toUtf8(), kPassword), 0) << text.toStdString();
    if (c.renamed) {
      EXPECT_TRUE(QFile::exists(paths::errorFile()));
    }

    m.closeDb();
    int inSettings = 0;
    QDirIterator files(m.root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      const int n = occurrences(f.readAll(), kPassword);
      if (path.startsWith(config))
        inSettings += n;
      else
        EXPECT_EQ(n, 0) << path.toStdString();
    }
    EXPECT_EQ(inSettings, 1);
  }
}

}  // namespace
