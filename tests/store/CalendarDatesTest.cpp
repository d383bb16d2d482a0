/*
 * Follows dates through conversion, storage, resaving and DBF backup in a zone where some days
 * have no local midnight, so that a date-time built at 00:00 could slip to another hour or day.
 * The conversion test and the backup test fill the student table by different routes but compare
 * it with one expected text, read through one query. The last two tests open no database: they
 * call static functions that give a value its stored form or check a number's width.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "conversion/PreviousFixture.h"
#include "store/TableFiles.h"
#include "conversion/TranscriptConversion.h"
#include "support/Python.h"
#include "support/TempInstall.h"
#include "support/TimeZone.h"

using namespace cal;
using test::dump;

namespace {

// Days whose local midnight the zone skipped.
const QList<QDate>& skippedMidnights() {
  static const QList<QDate> days = {QDate(1990, 10, 21), QDate(2007, 12, 30), QDate(2008, 10, 19)};
  return days;
}

// A student of the previous database with every date on `day`, as the
// driver hands them over (date-times whose clock reads the stored value).
QVariantList previousStudent(const QDate& day, const QString& document) {
  const QStringList& columns = TranscriptConversion::studentColumns();
  QVariantList row(columns.size());
  // A name absent from studentColumns() would make indexOf give -1 and index outside the row, so
  // the names below must match that list exactly.
  auto set = [&](const char* column, const QVariant& v) { row[columns.indexOf(column)] = v; };
  // UTC skips no hours, so 00:00, 00:15 and 00:30 exist on these days and keep their clock
  // reading, which local times could not promise.
  const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m), Qt::UTC); };
  set("CUE", "1234567");
  set("CUE_ANEXO", "0");
  set("APELLIDO", "GÓMEZ");
  set("TIPODOCUMENTO", qint64(1));
  set("NRODOCUMENTO", document);
  set("FECHANACIMIENTO", at(0, 0));
  set("FECHAEGRESO", at(0, 0));
  set("FECHAOTORGANALITICO", at(0, 0));
  set("COD_CARRERA", qint64(1));
  set("CERRADO", true);
  set("IMPRESO", true);
  set("EXPORTADO", false);
  set("CERRADOFECHA", at(0, 30));
  set("IMPRESOFECHA", at(0, 15));
  set("NROTITULO", qint64(1));
  set("ABM", "M");
  set("FECHAABM", at(0, 0));
  return row;
}

// The cells follow the column order of kStudentDates, so the two must change together. The fourth,
// fechacerr, is at midnight although previousStudent closes at 00:30: the conversion is expected
// to keep just the day there, while fechaimpr keeps its 00:15.
QStringList expectedStudent(const QDate& day) {
  const QString d = day.toString(Qt::ISODate);
  return {d + "|" + d + "|" + d + "|" + d + " 00:00:00|" + d + " 00:15:00|" + d + " 00:00:00|" + d + " 00:00:00"};
}

const char* kStudentDates = "SELECT fechanac, fechagre, fechaotor, fechacerr, fechaimpr, fechalta, fechmodi FROM alumnos";

}  // namespace

TEST(CalendarDates, SkippedMidnightsSurviveTheConversion) {
  // Held in a named variable so that the zone is in force before the first local date-time is made
  // and lasts until the final comparison.
  test::ScopedTimeZone zone(test::kSkippingZone);
  for (const QDate& day : skippedMidnights()) {
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    test::TempInstall m;
    Database& db = m.setUp();
    const QHash<QString, OdbcResult> previous = {
        {"alumnos", {TranscriptConversion::studentColumns(), {previousStudent(day, "22.333.444")}}},
        {"analitico",
         {{"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "AÑO", "COD_CARRERA", "COD_ASIGNATURA", "CALIFFINAL",
           "COD_CONDICION", "MESASIGNATURA", "AÑOASIGNATURA", "COD_ESTABLECIMIENTO", "NROTITULO"},
          {}}},
        {"impresiones",
         {{"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "NROTITULO", "IMPRESO", "IMPRESOFECHA", "PAPELSERIE",
           "PAPELNUMERO", "IMPREPAG1", "IMPREPAG2", "IMPREPAG3", "IMPREPAG4", "COD_COPIA", "ANULADO", "ANULADOFECHA",
           "OBSERVACIONES"},
          {{"1234567", "0", qint64(1), "22.333.444", qint64(1), true, QDateTime(day, QTime(0, 45), Qt::UTC),
            qint64(2008), "1", true, true, true, true, qint64(1), true, QDateTime(day, QTime(0, 0), Qt::UTC),
            QVariant()}}}}};
    // The keys of previous are lower case, hence toLower(); a table not listed comes back as a
    // default OdbcResult. The lambda refers to previous, which must outlive tables.
    PreviousTables tables([&](const QString& name) { return previous.value(name.toLower()); });
    TranscriptConversion(tables, db, [](const QString&) {}).run();

    EXPECT_EQ(dump(db, kStudentDates), expectedStudent(day));
    const QString d = day.toString(Qt::ISODate);
    // Unlike the student's closing time, a printing's time of day must come through: 00:45 stays
    // 00:45.
    EXPECT_EQ(dump(db, "SELECT impresofec, anuladofec FROM impresiones"),
              QStringList{d + " 00:45:00|" + d + " 00:00:00"});
  }
}

// The backup's DBF tables, read back by an independent reader, and a stored
// row saved again hold the same calendar values.
TEST(CalendarDates, SkippedMidnightsSurviveTheBackupAndASave) {
  test::ScopedTimeZone zone(test::kSkippingZone);
  test::TempInstall m;
  Database& db = m.setUp();
  for (const QDate& day : skippedMidnights()) {
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    // The days share one install here, and both first() and the dumps count on a single student.
    db.exec("DELETE FROM alumnos");
    // As a screen gives them: a date, and a date-time read from its text.
    m.insert("alumnos", {{"cue", "1234567"},
                         {"anexo", "00"},
                         {"tipodoc", 1},
                         {"documento", "22333444"},
                         {"fechanac", day},
                         {"fechagre", day},
                         {"fechaotor", day},
                         {"fechacerr", datetext::parseDateTime(datetext::date(day) + " 12:00:00 AM")},
                         {"fechaimpr", QDateTime(day, QTime(0, 15))},  // local, in the hour that was skipped
                         {"fechalta", datetext::stamp(day)},
                         {"fechmodi", QString(day.toString(Qt::ISODate) + " 00:00:00")}});
    EXPECT_EQ(dump(db, kStudentDates), expectedStudent(day));

    // Takes the values as a record gives them and writes those same values back, so an hour or day
    // lost on the round trip shows in the next dump.
    Record stored = db.records(schema::table("alumnos"), "alumnos").first();
    db.update("alumnos", schema::table("alumnos"),
              {{"fechacerr", stored.stamp("fechacerr")}, {"fechanac", stored.date("fechanac")},
               {"fechaimpr", stored.stamp("fechaimpr")}},
              "documento = ?", {"22333444"});
    EXPECT_EQ(dump(db, kStudentDates), expectedStudent(day));

    const QString folder = QDir(m.root()).filePath("backup-" + day.toString("yyyyMMdd"));
    writeAllTableFiles(db, folder);
    // A date field prints as the bare day and a date-time field with its clock; arg() fills all
    // five %1 with the same day.
    EXPECT_EQ(test::python("import sys, dbfread\n"
                           "r = list(dbfread.DBF(sys.argv[1]))[0]\n"
                           "print('|'.join(str(r[f]) for f in ['FECHANAC', 'FECHAGRE', 'FECHACERR', 'FECHAIMPR', "
                           "'FECHALTA']))",
                           {QDir(folder).filePath("alumnos.dbf")}),
              QString("%1|%1|%1 00:00:00|%1 00:15:00|%1 00:00:00").arg(day.toString(Qt::ISODate)));
  }
}

namespace {

// The store's date texts, written and read back by hand for four-digit years
// and by Qt for any other; both ways give the same values.
TEST(StoredDateTexts, WriteAndReadBackTheSameValues) {
  const schema::Field date{"d", schema::Type::D, 8, 0};
  const schema::Field stamp{"t", schema::Type::T, 8, 0};
  struct Case {
    QVariant value;
    // A reference, so date and stamp above must outlive the cases.
    const schema::Field& field;
    // Null where the text names no real day or time: 30 February, hour 24, or 29 February in 2001,
    // which is not a leap year.
    QVariant stored;
  };
  const Case cases[] = {
      {QDate(2001, 3, 5), date, "2001-03-05"},
      {QDate(999, 12, 31), date, QDate(999, 12, 31).toString(Qt::ISODate)},
      {QDate(), date, QVariant()},
      {datetext::stamp(QDate(2023, 4, 30), QTime(14, 5, 9)), stamp, "2023-04-30 14:05:09"},
      {datetext::stamp(QDate(2023, 4, 30), QTime(0, 0)), stamp, "2023-04-30 00:00:00"},
      {"2023-04-30 23:59:59", stamp, "2023-04-30 23:59:59"},
      {" 2023-04-30 08:01:02 ", stamp, "2023-04-30 08:01:02"},
      {"2023-02-30 08:01:02", stamp, QVariant()},
      {"2023-04-30 24:00:00", stamp, QVariant()},
      {"2001/03/05", date, "2001-03-05"},
      {"2001-02-29", date, QVariant()},
  };
  for (const Case& c : cases) {
    const QVariant sql = Database::toSql(c.field, c.value);
    EXPECT_EQ(sql, c.stored) << c.value.toString().toStdString();
    // A null has no stored text to read back; otherwise the stored text and the value given must
    // normalise to the same thing.
    if (!sql.isNull()) {
      EXPECT_EQ(Record::normalise(c.field, sql), Record::normalise(c.field, c.value)) << sql.toString().toStdString();
    }
  }
}

// A whole number fits its field by its digits and its sign.
TEST(StoredNumbers, FitTheirWidthByDigitsAndSign) {
  // Width 4 without decimals: 9999 and -999 fill it, 10000 has a digit too many, and -1000 needs a
  // fifth place for its sign. 9999.4 fits because its fraction takes no place.
  schema::Table t{"t", {{"n", schema::Type::N, 4, 0}}, {}};
  const QList<QPair<QVariant, bool>> cases = {{qint64(9999), true},   {qint64(10000), false}, {qint64(-999), true},
                                              {qint64(-1000), false}, {qint64(0), true},      {9999.4, true},
                                              {qint64(1LL << 62), false}};
  for (const auto& [v, fits] : cases) {
    bool threw = false;
    try {
      Database::checkFits(t, t.fields[0], v);
    } catch (const Error&) {
      threw = true;
    }
    EXPECT_EQ(!threw, fits) << v.toString().toStdString();
  }
}

}  // namespace
