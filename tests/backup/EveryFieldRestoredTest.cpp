#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "backup/BackupFiles.h"
#include "backup/BackupReader.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "platform/Dbf.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"
#include "support/DistinctRow.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

using test::distinctRow;
using test::rowTexts;

const QVariantMap kSchool{{"cue", "0100001"}, {"anexo", "00"}};

QVariantMap with(QVariantMap m, const QVariantMap& more) {
  for (auto it = more.cbegin(); it != more.cend(); ++it) m.insert(it.key(), it.value());
  return m;
}

// A row in each of the 18 tables (two printings, grade lines in years 1 and
// 7), every field holding a value unlike the others'.
void fillEveryField(test::TempInstall& in) {
  const QVariantMap person = with(kSchool, {{"tipodoc", 3}, {"documento", "2233"}, {"carrera", 40}});
  int seed = 0;
  const auto put = [&](const QString& table, const QVariantMap& fixed) {
    in.insert(table, distinctRow(schema::table(table), ++seed, fixed));
  };
  put("establecimientos", kSchool);
  put("tipodoc", with(kSchool, {{"codigo", 3}}));
  put("carreras", with(kSchool, {{"codigo", 40}}));
  put("asignaturas", with(kSchool, {{"carrera", 40}, {"ano", 1}, {"codigo", 5}}));
  put("asignaturas", with(kSchool, {{"carrera", 40}, {"ano", 7}, {"codigo", 6}}));
  put("alumnos", person);
  put("analitico", with(person, {{"ano", 1}, {"asigna", 5}}));
  put("analitico", with(person, {{"ano", 7}, {"asigna", 6}}));
  put("impresiones", person);
  put("impresiones", person);
  for (const char* t : {"condicion", "grillaestable", "tipocali"}) put(t, with(kSchool, {{"codigo", 4}}));
  for (const char* t : {"copias", "gestion", "margenes", "provincias", "situinmu", "tipotitu", "turnos"})
    put(t, {{"codigo", 97}});
  put("materias", kSchool);
}

// The rows of one backup file read back as records of the stored table, its
// fields found by name.
QList<Record> fileRows(const QString& path, const schema::Table& def) {
  const dbf::Table t = dbf::read(path);
  QList<Record> out;
  for (const QVariantList& values : t.records) {
    Record r(def);
    for (int i = 0; i < t.fields.size(); ++i)
      if (def.has(t.fields[i].name.toLower())) r.set(t.fields[i].name.toLower(), values[i]);
    out.append(r);
  }
  return out;
}

// Every field of every stored table is written to its backup file, and a
// restore brings back each field it takes into that same field; the fields it
// does not take come back empty and those it sets come back set.
TEST(BackupRestore, EveryFieldOfEachTableIsWrittenAndRestoredIntoItsOwnField) {
  QTemporaryDir keep;
  const QString folder = keep.filePath("copia");
  QMap<QString, QList<Record>> sent;
  {
    test::TempInstall from;
    from.setUp();
    fillEveryField(from);
    backup::writeBackupFiles(from.db(), folder);
    for (const backup::BackupFile& f : backup::backupFiles()) {
      const schema::Table& def = schema::table(f.table);
      sent[f.table] = from.db().records(def, f.table);
      EXPECT_EQ(rowTexts(fileRows(QDir(folder).filePath(backup::fileName(f)), def), def.fieldNames()),
                rowTexts(sent[f.table], def.fieldNames()))
          << f.file.toStdString();
    }
  }

  test::TempInstall to;
  to.setUp();
  backup::BackupReader reader(folder);
  backup::TableRestore(to.db(), reader).run(paths::backupFolder(), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
  // The restore leaves withdrawals and changes behind, and sets a few fields itself.
  const QMap<QString, QStringList> leftEmpty{
      {"establecimientos", {"fechbaja", "fechmodi"}},
      {"alumnos", {"fechmodi", "fechbaja"}},
      {"carreras", {"fechbaja", "descrip"}},
      {"analitico", {"fechmodi", "fechbaja"}},
  };
  const QMap<QString, QVariantMap> setByRestore{
      {"establecimientos", {{"principal", 0}, {"cupon", 0}}},
      {"alumnos", {{"exportado", 0}}},
      {"analitico", {{"nrotitulo", 0}}},
  };
  for (const backup::BackupFile& f : backup::backupFiles()) {
    const schema::Table& def = schema::table(f.table);
    QList<Record> expected;
    for (const Record& r : sent[f.table]) {
      Record e(def);
      for (const QString& name : def.fieldNames())
        if (!leftEmpty.value(f.table).contains(name)) e.set(name, r.value(name));
      const QVariantMap rules = setByRestore.value(f.table);
      for (auto it = rules.cbegin(); it != rules.cend(); ++it) e.set(it.key(), it.value());
      expected.append(e);
    }
    QStringList fields = def.fieldNames();
    if (f.table == "establecimientos") fields.removeAll("fechalta");  // the restore's own stamp
    EXPECT_EQ(rowTexts(to.db().records(def, f.table), fields), rowTexts(expected, fields)) << f.file.toStdString();
  }
}

}  // namespace
}  // namespace cal
