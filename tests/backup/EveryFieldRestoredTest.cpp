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

using test::rowTexts;
using test::with;

const QVariantMap kSchool{{"cue", "0100001"}, {"anexo", "00"}};

// A row in each of the 18 tables (two printings, grade lines in years 1 and
// 7), every field holding a value unlike the others'.
void fillEveryField(test::TempInstall& in) {
  test::DistinctRows rows(in);
  rows.student(kSchool);
  for (const char* t : {"condicion", "grillaestable", "tipocali"}) rows.put(t, with(kSchool, {{"codigo", 4}}));
  for (const char* t : {"copias", "gestion", "margenes", "provincias", "situinmu", "tipotitu", "turnos"})
    rows.put(t, {{"codigo", 97}});
  rows.put("materias", kSchool);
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
