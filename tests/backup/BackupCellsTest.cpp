#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backup/BackupFiles.h"
#include "backup/BackupQuery.h"
#include "backup/TableBackup.h"
#include "platform/DbfWriter.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "store/Record.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

// Cells as they may stand in a database written by older versions or other
// programs: the backup writes them straight from the stored bytes where it
// can, and must give the very bytes of writing each row's normalised values.
struct Odd {
  const char* table;
  const char* field;
  QVariant stored;
};

const QList<Odd> kOdd = {
    {"alumnos", "apellido", "PEÑA"},                  // beyond ASCII
    {"alumnos", "nombres", "Ana\t"},                  // white space a text drops
    {"alumnos", "lugarnac", "x\n"},                   // a control character
    {"alumnos", "observacio", QString(300, 'o')},     // longer than its field
    {"alumnos", "fechanac", "2009-02-30"},            // no such day
    {"alumnos", "fechagre", "20/02/2009"},            // not the stored form
    {"alumnos", "fechaotor", "0000-01-01"},           // year 0
    {"alumnos", "fechalta", "2009-02-20T10:30:05"},   // not the stored form
    {"alumnos", "fechmodi", "2009-02-20 24:00:00"},   // no such time
    {"alumnos", "fechbaja", "2009-02-20 10:30:05"},   // the stored form
    {"alumnos", "promedio", "7,5"},                   // a text in a number
    {"alumnos", "copia", 2.6},                        // a fraction in a whole number
    {"alumnos", "acta", 12},                          // a number in a text
    {"analitico", "califica", 9007199254740993LL},    // beyond a double's digits
    {"analitico", "nrotitulo", 9007199254740993LL},
    {"analitico", "anoasigna", "abc"},                // a text in a number
    {"analitico", "fechalta", QVariant()},            // no stamp
};

// The file as writing each row's normalised values one by one gives it.
QByteArray valueByValue(Database& db, const backup::BackupFile& f, const QString& path) {
  const backup::BackupQuery q = backup::backupQuery(f);
  dbf::Writer out(path, q.fields);
  const int n = int(q.table->fields.size());
  QVariantList last;
  for (const QVariantList& row : db.rows(q.sql)) {
    QVariantList key;
    for (int i : q.key) key.append(row[i]);
    if (!q.key.isEmpty() && key == last) continue;
    last = key;
    QVariantList values = Record(*q.table, row.mid(0, n)).values();
    for (int i = n; i < row.size(); ++i) values.append(row[i].toString());
    while (values.size() < q.fields.size()) values.append(false);
    out.add(values);
  }
  out.finish();
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

TEST(BackupCells, EveryFileHasTheBytesOfItsRowsNormalisedValues) {
  test::TempInstall in;
  Database& db = in.setUp();
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}, {"descripci1", "Bachiller"}});
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"descripcio", "Escuela"}});
  for (int person = 0; person < 2; ++person) {
    QVariantMap key{{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"carrera", 10},
                    {"documento", QString("2011122%1").arg(person)}};
    in.insert("alumnos", key);
    // One subject in two years: only the first line is kept.
    for (int year = 1; year <= 2; ++year) {
      QVariantMap line = key;
      line["asigna"] = 1;
      line["ano"] = year;
      in.insert("analitico", line);
    }
  }
  for (const Odd& o : kOdd)
    db.exec(QString("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT min(rowid) FROM %1)").arg(o.table, o.field),
            {o.stored});

  const QString folder = backup::makeDayBackup(db, paths::backupFolder(), QDate(2026, 3, 7));
  for (const backup::BackupFile& f : backup::backupFiles()) {
    QFile written(QDir(folder).filePath(backup::fileName(f)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << f.file.toStdString();
    EXPECT_EQ(written.readAll(), valueByValue(db, f, QDir(in.root()).filePath(f.file + ".dbf")))
        << f.file.toStdString();
  }
}

}  // namespace
}  // namespace cal
