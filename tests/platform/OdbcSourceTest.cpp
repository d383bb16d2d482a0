/*
 * Reads an Access database through ODBC and checks the typed values, the errors and the error file
 * that come out of it. The fixture gives each of its tests a private copy of a known database; a
 * test connects first and then queries. A refused connection is reported by a false return and
 * connectError(), a failed statement by a thrown OdbcError, and writeOdbcErrorFile turns either
 * into text that must not show a password. The tests at the end need no database, as they build an
 * error or a connection string by hand.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ErrorFile.h"
#include "platform/OdbcSource.h"
#include "support/Fixtures.h"

namespace cal {
namespace {

class OdbcSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // database that was not copied.
    ASSERT_TRUE(dir_.isValid());
    mdb_ = dir_.filePath("Analiticos.mdb");
    const QString clean = test::fixture("previous-version/clean.mdb");
    ASSERT_TRUE(QFile::copy(clean, mdb_)) << clean.toStdString();
    // The copy takes over the permissions of the fixture, which may be read-only in the source
    // tree, so the owner is given write access here.
    QFile::setPermissions(mdb_, QFile::ReadOwner | QFile::WriteOwner);
  }

  // The QFile closes as the function returns, so the bytes are on disk before a driver opens the
  // path.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Finds a cell by its column name, so tests don't depend on column order. An unknown column
  // records a failure and gives an invalid QVariant, which is also what a database null looks
  // like. The row is not checked, so callers assert the number of rows first.
  static QVariant value(const OdbcResult& r, int row, const QString& column) {
    const qsizetype c = r.columns.indexOf(column);
    EXPECT_GE(c, 0) << column.toStdString();
    return c < 0 ? QVariant() : r.rows.at(row).at(c);
  }

  // Removes the folder and the copy inside it when the test object is destroyed.
  QTemporaryDir dir_;
  QString mdb_;
};

TEST_F(OdbcSourceTest, ReadsStudentsWithTextNumbersDatesAndBits) {
  OdbcSource source;
  ASSERT_TRUE(source.connect(OdbcSource::connectionString(mdb_, QString())));
  OdbcResult r = source.query("SELECT * FROM alumnos");

  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_EQ(r.columns.size(), 26);
  EXPECT_EQ(r.columns.first(), "CUE");
  EXPECT_EQ(r.columns.last(), "FECHAABM");

  EXPECT_EQ(value(r, 0, "APELLIDO"), QVariant(QString("GÓMEZ")));
  EXPECT_EQ(value(r, 0, "NOMBRES"), QVariant(QString("María Inés")));
  EXPECT_EQ(value(r, 0, "OBSERVACIONES"), QVariant(QString("Aprobó, con 8/10")));  // Memo
  // QString counts UTF-16 units, so the name is 34 long. Its UTF-8 form takes 36 bytes, for Á and
  // Í need two each, and a text left undecoded would show up here.
  EXPECT_EQ(value(r, 3, "APELLIDO").toString().size(), 34);
  EXPECT_EQ(value(r, 3, "APELLIDO"), QVariant(QString("FERNÁNDEZ DE LA SANTÍSIMA TRINIDAD")));
  // The blanks at both ends belong to the stored value; the source must hand them over untrimmed.
  EXPECT_EQ(value(r, 1, "NRODOCUMENTO"), QVariant(QString(" 30.111.222 ")));

  const QVariant type = value(r, 0, "TIPODOCUMENTO");
  // The type is checked as well as the value, because toLongLong() would also turn the text "1"
  // into 1.
  EXPECT_EQ(type.typeId(), QMetaType::LongLong);
  EXPECT_EQ(type.toLongLong(), 1);
  EXPECT_EQ(value(r, 3, "NROTITULO"), QVariant(qint64(7)));

  const QVariant printed = value(r, 0, "IMPRESOFECHA");
  ASSERT_EQ(printed.typeId(), QMetaType::QDateTime);
  EXPECT_EQ(printed.toDateTime().date(), QDate(2009, 3, 1));
  EXPECT_EQ(printed.toDateTime().time(), QTime(11, 45, 10));
  EXPECT_EQ(value(r, 0, "FECHANACIMIENTO").toDateTime().date(), QDate(1985, 3, 14));
  // A date stored without a time still arrives as a QDateTime, at midnight.
  EXPECT_EQ(value(r, 0, "FECHANACIMIENTO").toDateTime().time(), QTime(0, 0));

  EXPECT_EQ(value(r, 0, "CERRADO"), QVariant(true));
  EXPECT_EQ(value(r, 0, "CERRADO").typeId(), QMetaType::Bool);
  EXPECT_EQ(value(r, 1, "CERRADO"), QVariant(false));
  EXPECT_EQ(value(r, 3, "EXPORTADO"), QVariant(true));

  // S2's nulls: a text, a memo, a date and a Long.
  for (const char* column : {"PROMEDIOGRAL", "OBSERVACIONES", "FECHAEGRESO", "COD_COPIA"})
    EXPECT_FALSE(value(r, 1, column).isValid()) << column;
}

TEST_F(OdbcSourceTest, ReadsGradeLinesWithAccentedColumnNames) {
  OdbcSource source;
  ASSERT_TRUE(source.connect(OdbcSource::connectionString(mdb_, QString())));
  OdbcResult r = source.query("SELECT * FROM Analitico");

  ASSERT_EQ(r.rows.size(), 9);
  // The accented names match only if column names are decoded like the values are.
  EXPECT_TRUE(r.columns.contains("AÑO"));
  EXPECT_TRUE(r.columns.contains("AÑOASIGNATURA"));
  EXPECT_EQ(value(r, 2, "AÑO"), QVariant(qint64(2)));  // Integer
  EXPECT_EQ(value(r, 2, "CALIFFINAL"), QVariant(QString("APROBADO")));
  EXPECT_EQ(value(r, 2, "MESASIGNATURA"), QVariant(QString(" 7")));
  EXPECT_EQ(value(r, 3, "AÑOASIGNATURA"), QVariant(QString("2007 ")));
  EXPECT_EQ(value(r, 8, "NRODOCUMENTO"), QVariant(QString("5.123.456")));
}

TEST_F(OdbcSourceTest, ReadsEveryTableWhole) {
  // The row counts are those of the database in the fixtures, so a change to that file must be
  // repeated here.
  const QList<std::pair<QString, int>> tables = {
      {"alumnos", 4},      {"Analitico", 9},        {"impresiones", 3},
      {"carreras", 2},     {"Asignaturas", 6},      {"Establecimientos", 2},
      {"establecimientos_grilla", 4}, {"tipos_condicion", 5}, {"tipos_documento", 6}};
  // A single connection serves the nine tables and one more query after them, so a finished query
  // must not block the next.
  OdbcSource source;
  ASSERT_TRUE(source.connect(OdbcSource::connectionString(mdb_, QString())));
  for (const auto& [table, rows] : tables)
    EXPECT_EQ(source.query("SELECT * FROM " + table).rows.size(), rows) << table.toStdString();

  OdbcResult e = source.query("SELECT * FROM Establecimientos");
  EXPECT_EQ(value(e, 0, "DOMICILIO"), QVariant(QString("  Av. San Martín 1050  ")));
  EXPECT_EQ(value(e, 1, "COD_PROVINCIA"), QVariant(qint64(24)));
}

TEST_F(OdbcSourceTest, FailedStatementThrowsWithDiagnosticsAndLeavesTheConnectionUsable) {
  OdbcSource source;
  ASSERT_TRUE(source.connect(OdbcSource::connectionString(mdb_, QString())));
  // An unknown column, an unknown table and an ORDER BY clause, which this driver refuses even
  // though the column exists.
  for (const QString sql : {"SELECT NOPE FROM alumnos", "SELECT * FROM no_existe", "SELECT * FROM alumnos ORDER BY CUE"}) {
    try {
      source.query(sql);
      ADD_FAILURE() << "no error for " << sql.toStdString();
    } catch (const OdbcError& e) {
      // Fatal, because first() on an empty list is not allowed.
      ASSERT_FALSE(e.diagnostics.isEmpty()) << sql.toStdString();
      EXPECT_FALSE(e.diagnostics.first().message.isEmpty());
      EXPECT_FALSE(e.message().isEmpty());
      EXPECT_EQ(e.statement, sql);
    }
  }
  // Run on the same connection after three failures, to show that none of them left it unusable.
  EXPECT_EQ(source.query("SELECT * FROM alumnos").rows.size(), 4);
}

TEST_F(OdbcSourceTest, FileThatIsNoAccessDatabaseGivesNoConnection) {
  QByteArray noise;
  // A fixed pattern, so that a failure can be repeated: it begins 11, 48, 85 and goes through the
  // 256 byte values before it starts again.
  for (int i = 0; i < 5000; ++i) noise.append(char((i * 37 + 11) % 256));
  QFile clean(test::fixture("previous-version/clean.mdb"));
  ASSERT_TRUE(clean.open(QIODevice::ReadOnly));
  // This file begins like a real database, so looking at its first bytes is not enough to refuse
  // it.
  const QByteArray truncated = clean.read(20000);

  const QList<std::pair<QString, QByteArray>> files = {
      {"ruido.mdb", noise}, {"vacio.mdb", QByteArray()}, {"cortado.mdb", truncated}, {"texto.mdb", "no es Access\n"}};
  for (const auto& [name, bytes] : files) {
    OdbcSource source;
    EXPECT_FALSE(source.connect(OdbcSource::connectionString(writeFile(name, bytes), QString()))) << name.toStdString();
    EXPECT_FALSE(source.connected());
    EXPECT_FALSE(source.connectError().diagnostics.isEmpty());
    // A query without a connection must throw; an empty result could be taken for an empty table.
    EXPECT_THROW(source.query("SELECT * FROM alumnos"), OdbcError);
  }
  OdbcSource missing;
  EXPECT_FALSE(missing.connect(OdbcSource::connectionString(dir_.filePath("falta.mdb"), QString())));
}

TEST_F(OdbcSourceTest, ErrorFileHoldsTheDiagnosticsButNoPassword) {
  const QString password = "Secreto123";
  OdbcSource source;
  // MDBTools ignores the password attributes, so the real driver sees them.
  ASSERT_TRUE(source.connect(OdbcSource::mdbToolsDriverString(mdb_) + ";Uid=Admin;Pwd=" + password));
  const QString file = dir_.filePath("error.txt");
  try {
    source.query("SELECT NOPE FROM alumnos");
    FAIL() << "no error";
  } catch (const OdbcError& e) {
    writeOdbcErrorFile(file, e);
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Without this close the second open() on the same QFile below would fail.
  f.close();
  EXPECT_TRUE(bytes.contains("SELECT NOPE FROM alumnos"));
  EXPECT_TRUE(bytes.contains("Couldn't parse SQL"));
  EXPECT_TRUE(bytes.contains("Diagn\xF3stico 1"));  // Windows-1252, not UTF-8
  EXPECT_FALSE(bytes.contains("Secreto123"));
  EXPECT_FALSE(bytes.contains("DBQ="));
  // The counts are equal only when no line feed stands without its carriage return.
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));

  // The same check for a connection that never opened, where the error comes from connectError()
  // and not from an exception.
  OdbcSource refused;
  ASSERT_FALSE(refused.connect(OdbcSource::mdbToolsDriverString(dir_.filePath("falta.mdb")) + ";Pwd=" + password));
  writeOdbcErrorFile(file, refused.connectError());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray refusal = f.readAll();
  EXPECT_FALSE(refusal.contains("Secreto123"));
  EXPECT_FALSE(refusal.contains("DBQ="));
  EXPECT_TRUE(refusal.contains("Access"));
}

TEST(OdbcErrorFileTest, MasksAPasswordEchoedByADriver) {
  QTemporaryDir dir;
  const QString file = dir.filePath("error.txt");
  // Here the password sits in the driver's own message, in capitals. Masking has to stop at the
  // ';' so that the second line survives, and the bare line feed must be written as a full line
  // end.
  OdbcError e("Error", 7, {{"28000", -1, "Not a valid password: PWD=hunter2;\nsecond line"}}, "SELECT 1");
  writeOdbcErrorFile(file, e);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_FALSE(bytes.contains("hunter2"));
  EXPECT_TRUE(bytes.contains("28000"));
  EXPECT_TRUE(bytes.contains("second line"));
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

TEST(OdbcConnectionStringTest, BuildsEachDriversForm) {
  EXPECT_EQ(OdbcSource::mdbToolsDriverString("/inst/Analiticos.mdb"), "Driver=MDBTools;DBQ=/inst/Analiticos.mdb");
#ifndef _WIN32
  // The password is given but does not appear: the MDBTools form has no place for it.
  EXPECT_EQ(OdbcSource::connectionString("/inst/Analiticos.mdb", "clave"), "Driver=MDBTools;DBQ=/inst/Analiticos.mdb");
#endif
  const QString access = OdbcSource::accessDriverString("/inst/Analiticos.mdb", "clave");
  EXPECT_TRUE(access.startsWith("Driver={Microsoft Access Driver (*.mdb)};Dbq=["));
  EXPECT_TRUE(access.endsWith("Analiticos.mdb];Exclusive=1;Uid=Admin;Pwd=clave"));
  // A ';' in the password must not start another attribute.
  EXPECT_TRUE(OdbcSource::accessDriverString("/a.mdb", "x;Dbq=otra").endsWith(";Pwd={x;Dbq=otra}"));
  // Inside braces a '}' would end the value, so it is doubled: a}b becomes {a}}b}.
  EXPECT_TRUE(OdbcSource::accessDriverString("/a.mdb", "a}b").endsWith(";Pwd={a}}b}"));
}

}  // namespace
}  // namespace cal
