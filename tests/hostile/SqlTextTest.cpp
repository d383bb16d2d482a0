#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kScript = QStringLiteral(CALDRIMO_TEST_SCRIPTS "/sql_text_check.py");
const QString kAllowed = QStringLiteral(CALDRIMO_TEST_SCRIPTS "/sql_identifiers.txt");

struct Scan {
  int exitCode;
  QString out;
};

Scan scan(const QString& sources, const QString& allowed) {
  QProcess p;
  p.start(QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {kScript, sources, allowed});
  if (!p.waitForFinished(120000)) return {-1, "did not finish"};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Every operand joined to SQL text in the program's sources is an identifier
// the allow-list names with its reason; a value would have to be bound.
TEST(SqlTextTest, TheProgramJoinsOnlyAllowedIdentifiersToSql) {
  const Scan s = scan(QFileInfo(QStringLiteral(CALDRIMO_SOURCE_RESOURCES "/..")).canonicalFilePath(), kAllowed);
  EXPECT_EQ(s.exitCode, 0) << s.out.toStdString();
}

// The check itself: each way of splicing a value into SQL is found, and an
// allowed name inside quotes is refused anyway.
TEST(SqlTextTest, FindsEveryWayOfSplicingAValue) {
  QTemporaryDir dir;
  QFile allowed(dir.filePath("allowed.txt"));
  ASSERT_TRUE(allowed.open(QIODevice::WriteOnly));
  allowed.write("table  a schema table name\n");
  allowed.close();
  QDir(dir.path()).mkdir("src");

  struct Case {
    const char* code;
    const char* found;  // the operand reported, or nullptr when the code is sound
  };
  const Case cases[] = {
      {R"(db.exec("DELETE FROM alumnos WHERE documento = '" + documento + "'");)", "documento"},
      {R"(db.rows(QString("SELECT * FROM alumnos WHERE apellido = %1").arg(apellido));)", "apellido"},
      {R"(QString sql = "SELECT * FROM alumnos WHERE cue = ?"; sql += extra;)", "extra"},
      {R"(db.exec("SELECT 1 FROM " + row.value("x").toString() + " WHERE a = ?", {v});)", "row.value(\"x\").toString()"},
      {R"(db.exec(pre + " WHERE a = ?");)", "pre"},
      {R"(db.exec("UPDATE t SET a = '" + table + "'");)", "table (joined inside quotes)"},
      {R"(db.exec("DELETE FROM " + table + " WHERE cue = ?", {cue});)", nullptr},
      {R"(db.exec("SELECT a" " FROM t" " WHERE b = ?", {b});)", nullptr},
      {R"(show("No hay datos para " + nombre);)", nullptr},
  };
  for (const Case& c : cases) {
    QFile source(dir.filePath("src/Sample.cpp"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(QByteArray("void f() {\n  ") + c.code + "\n}\n");
    source.close();
    const Scan s = scan(dir.filePath("src"), allowed.fileName());
    if (c.found) {
      EXPECT_EQ(s.exitCode, 1) << c.code;
      EXPECT_TRUE(s.out.contains(QString("Sample.cpp:2: ") + c.found)) << c.code << "\n" << s.out.toStdString();
    } else {
      EXPECT_FALSE(s.out.contains("Sample.cpp")) << c.code << "\n" << s.out.toStdString();
    }
  }
}

}  // namespace
