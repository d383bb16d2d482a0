/*
 * Writes a school's data out as dBASE files, reads them back into an installation and compares
 * what is stored with what the refill rules call for. Most tests start from the same fixture:
 * fill() inserts it, writeBackupFiles or makeDayBackup turns it into a folder, BackupReader checks
 * that folder as it is built, and TableRestore::run saves the present tables before it replaces
 * them. Faulty folders are expected to end in an Error with the stored snapshot unchanged. Other
 * tests have independent programs read the files, try the key lookup alone, and follow the
 * progress reports.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "backup/BackupFiles.h"
#include "backup/BackupReader.h"
#include "backup/KeptKeys.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "backup/WholeBackup.h"
#include "platform/Dbf.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "store/Record.h"
#include "conversion/RescueBackup.h"
#include "store/Schema.h"
#include "support/Python.h"
#include "support/StoredSnapshot.h"
#include "support/TempInstall.h"

namespace cal {
namespace {

// Serves both as a stored date in the fixture and as the moment handed to restores. Being fixed,
// it makes results repeatable: a restore run at it saves the old tables in a folder named
// 20090220_103005.
const QDateTime kStamp = datetext::stamp(QDate(2009, 2, 20), QTime(10, 30, 5));

// One school with a person listed in program 10 twice (two title numbers),
// grade lines in programs 10 and 20, a header whose document type has no
// row (never listed), a withdrawn subject and an annulled printing.
void fill(test::TempInstall& in) {
  // Blanks in front of pagina and director, and values in principal, cupon and fechbaja, are there
  // because the restore changes them; had they been plain or empty, the tests could not tell a
  // cleared field from one never filled.
  in.insert("establecimientos", {{"cue", "0100001"}, {"anexo", "00"}, {"descripcio", "Escuela Uno"},
                                 {"pagina", "  www.uno.edu"}, {"director", " Ana"}, {"principal", 1},
                                 {"cupon", 1}, {"fechbaja", kStamp}});
  in.insert("establecimientos", {{"cue", "0900009"}, {"anexo", "00"}, {"descripcio", "Sin alumnos"}});
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 1}, {"descrip", "DNI"}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 10}, {"descripci1", "Bachiller"},
                         {"descripci2", "Ciencias"}, {"descrip", "resumen"}, {"fechbaja", kStamp}});
  in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 30}, {"descripci1", "Sin alumnos"}});
  in.insert("asignaturas", {{"cue", "0100001"}, {"anexo", "00"}, {"carrera", 10}, {"ano", 1}, {"codigo", 1},
                            {"descripcio", "Lengua"}});
  in.insert("asignaturas", {{"cue", "0100001"}, {"anexo", "00"}, {"carrera", 10}, {"ano", 2}, {"codigo", 2},
                            {"descripcio", "Latín"}, {"fechbaja", kStamp}});
  // Its code 1 and year 1 equal Lengua's; only carrera sets it apart. Program 30 has no header
  // row, so this subject must stay out of the backup, which leaves two subjects in ASIGNATURAS.
  in.insert("asignaturas", {{"cue", "0100001"}, {"anexo", "00"}, {"carrera", 30}, {"ano", 1}, {"codigo", 1},
                            {"descripcio", "Ajena"}});
  // The map is inserted twice, the second time with nrotitulo and a few more fields changed. Both
  // rows share school, document and program, so after a restore each changed field shows which row
  // it came from: observacio is empty in the first and "segunda fila" in the second.
  QVariantMap pena{{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "PEÑA"}, {"nombres", "José"},
                   {"tipodoc", 1}, {"documento", "  20111222"}, {"carrera", 10}, {"exportado", 1},
                   {"fechalta", kStamp}, {"fechmodi", kStamp}};
  in.insert("alumnos", pena);
  pena["nrotitulo"] = 1;
  pena["cerrado"] = 1;
  pena["impreso"] = 1;
  pena["fechaimpr"] = kStamp;
  pena["observacio"] = "segunda fila";
  in.insert("alumnos", pena);
  in.insert("alumnos", {{"cue", "0100001"}, {"anexo", "00"}, {"apellido", "SIN TIPO"}, {"tipodoc", 7},
                        {"documento", "30000000"}, {"carrera", 10}});
  // Program 20 has neither a header nor a row in carreras, yet its grade line belongs to the same
  // person and has to come back with that of program 10.
  for (int carrera : {10, 20})
    in.insert("analitico", {{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "  20111222"},
                            {"carrera", carrera}, {"ano", 1}, {"asigna", 1}, {"califica", 7.5}, {"nrotitulo", 3},
                            {"fechalta", kStamp}, {"fechbaja", kStamp}});
  // The document number is that of the header SIN TIPO but the type differs, 1 against 7, so the
  // line belongs to no listed person and ANALITICOS holds two rows, not three.
  in.insert("analitico", {{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "30000000"},
                          {"carrera", 10}, {"ano", 1}, {"asigna", 1}});
  for (int anulado : {1, 0})
    in.insert("impresiones", {{"cue", "0100001"}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "  20111222"},
                              {"carrera", 10}, {"papelnumer", 100 + anulado}, {"anulado", anulado}});
}

QString snapshot(Database& db) { return test::storedSnapshot(db); }

// The day is fixed, so repeated calls aim at the same folder, 20260307, which is what the same-day
// test relies on.
QString dayBackup(test::TempInstall& in) {
  return backup::makeDayBackup(in.db(), paths::backupFolder(), QDate(2026, 3, 7));
}

TEST(BackupRestore, BackupThenRestoreIntoAnEmptyInstallationAppliesEachRefillRule) {
  // Outlives the first installation: made before it points TMPDIR elsewhere.
  QTemporaryDir keep;
  const QString folder = keep.filePath("copia");
  {
    // The block ends the first installation before the second begins, so nothing but the files in
    // the folder can carry the data across.
    test::TempInstall from;
    from.setUp();
    fill(from);
    backup::writeBackupFiles(from.db(), folder);
  }

  test::TempInstall to;
  to.setUp();
  backup::BackupReader reader(folder);
  backup::TableRestore(to.db(), reader).run(paths::backupFolder(), kStamp.addDays(1));
  Database& db = to.db();

  struct Case {
    const char* rule;
    QString sql;
    QString expected;
  };
  // Each query gives one row, whose cells are joined with bars. Take the first, "1||1|1|0|0|1":
  // one header; observacio empty as in the first row; cerrado and impreso 1 from the second;
  // nrotitulo and exportado at 0 although exportado was 1 in both; and fechmodi null. The bare
  // columns beside count(*) are well defined only because one row is expected.
  const QList<Case> cases{
      {"a header met twice is one row: the first's fields, the second's closing and printed state",
       "SELECT count(*), observacio, cerrado, impreso, nrotitulo, exportado, fechmodi IS NULL FROM alumnos",
       "1||1|1|0|0|1"},
      {"the document number keeps its leading blanks", "SELECT '[' || documento || ']' FROM alumnos",
       "[  20111222]"},
      {"a header without its document type is left out", "SELECT count(*) FROM alumnos WHERE apellido = 'SIN TIPO'",
       "0"},
      {"only reached establishments; leading blanks dropped; no principal establishment",
       "SELECT count(*), '[' || pagina || ']', '[' || director || ']', principal, cupon, fechbaja IS NULL, "
       "fechalta IS NOT NULL FROM establecimientos",
       "1|[www.uno.edu]|[Ana]|0|0|1|1"},
      {"only reached programs, withdrawal and summary emptied",
       "SELECT count(*), codigo, fechbaja IS NULL, descrip FROM carreras", "1|10|1|"},
      {"every subject of a reached program, withdrawn ones kept withdrawn",
       "SELECT group_concat(descripcio || ':' || (fechbaja IS NOT NULL), ',') FROM "
       "(SELECT * FROM asignaturas ORDER BY codigo)",
       "Lengua:0,Latín:1"},
      {"grade lines of the person's both programs, title number and withdrawal reset",
       "SELECT group_concat(carrera || ':' || nrotitulo || ':' || (fechbaja IS NULL) || ':' || califica, ',') FROM "
       "(SELECT * FROM analitico ORDER BY carrera)",
       "10:0:1:7.5,20:0:1:7.5"},
      {"printings whole, annulled ones too", "SELECT group_concat(papelnumer, ',') FROM (SELECT * FROM impresiones ORDER BY rowid)", "101,100"},
      {"a whole table keeps its rows", "SELECT count(*) FROM tipodoc WHERE descrip = 'DNI'", "1"},
  };
  for (const Case& c : cases) {
    QStringList cells;
    // A null cell turns into empty text just as an empty string does, which is why the queries ask
    // IS NULL where the difference matters. A query without rows yields an empty list and so a
    // mismatch, not a crash.
    for (const QVariant& v : db.rows(c.sql).value(0)) cells.append(v.toString());
    EXPECT_EQ(cells.join('|'), c.expected) << c.rule;
  }
}

// One document in two programs of one school and in a second annex of the
// same CUE: every part of each key tells the rows apart, so each header, each
// grade line and each establishment comes back with its own values.
TEST(BackupRestore, EveryPartOfARestoredKeyTellsRowsApart) {
  QTemporaryDir keep;
  const QString folder = keep.filePath("copia");
  {
    test::TempInstall from;
    from.setUp();
    for (const char* anexo : {"00", "01"}) {
      const QVariantMap school{{"cue", "0100001"}, {"anexo", anexo}};
      auto with = [&](QVariantMap v) {
        v.insert(school);
        return v;
      };
      from.insert("establecimientos", with({{"descripcio", QString("Anexo ") + anexo}}));
      from.insert("tipodoc", with({{"codigo", 1}, {"descrip", "DNI"}}));
      for (int carrera : {10, 20}) {
        from.insert("carreras", with({{"codigo", carrera}, {"descripci1", QString("P%1%2").arg(anexo).arg(carrera)}}));
        // The program itself was inserted just above, so annex 01 has a program 20 without any
        // header: it must be missing after the restore although program 20 of annex 00 returns.
        // Three headers and six grade lines remain.
        if (QString(anexo) == "01" && carrera == 20) continue;
        const QString tag = QString("%1-%2").arg(anexo).arg(carrera);
        from.insert("alumnos", with({{"apellido", tag}, {"tipodoc", 1}, {"documento", "20111222"}, {"carrera", carrera}}));
        for (int ano : {1, 7})
          from.insert("analitico", with({{"tipodoc", 1}, {"documento", "20111222"}, {"carrera", carrera}, {"ano", ano},
                                         {"asigna", ano}, {"descripcio", tag + QString("-%1").arg(ano)}}));
      }
    }
    backup::writeBackupFiles(from.db(), folder);
  }
  test::TempInstall to;
  to.setUp();
  backup::BackupReader reader(folder);
  backup::TableRestore(to.db(), reader).run(paths::backupFolder(), kStamp);
  const auto column = [&](const QString& sql) {
    QStringList out;
    for (const QVariantList& r : to.db().rows(sql)) out.append(r[0].toString());
    return out;
  };
  EXPECT_EQ(column("SELECT anexo || ':' || descripcio FROM establecimientos ORDER BY anexo"),
            (QStringList{"00:Anexo 00", "01:Anexo 01"}));
  EXPECT_EQ(column("SELECT anexo || ':' || codigo || ':' || descripci1 FROM carreras ORDER BY anexo, codigo"),
            (QStringList{"00:10:P0010", "00:20:P0020", "01:10:P0110"}));  // 01:20 reaches no header
  EXPECT_EQ(column("SELECT anexo || ':' || carrera || ':' || apellido FROM alumnos ORDER BY anexo, carrera"),
            (QStringList{"00:10:00-10", "00:20:00-20", "01:10:01-10"}));
  EXPECT_EQ(column("SELECT anexo || ':' || carrera || ':' || ano || ':' || descripcio FROM analitico"
                   " ORDER BY anexo, carrera, ano"),
            (QStringList{"00:10:1:00-10-1", "00:10:7:00-10-7", "00:20:1:00-20-1", "00:20:7:00-20-7",
                         "01:10:1:01-10-1", "01:10:7:01-10-7"}));
}

TEST(BackupRestore, KeysWhoseHashesMeetAreToldApartByTheStoredRow) {
  test::TempInstall in;
  in.setUp();
  Database& db = in.db();
  const schema::Table& def = schema::table("carreras");
  const QList<int> keyAt{def.indexOf("cue"), def.indexOf("anexo"), def.indexOf("codigo")};
  // One bit of hash: every other key meets another's hash; sized for none,
  // so the slots grow on the way.
  backup::KeptKeys kept(db, def, keyAt, 0, 1);
  QHash<QByteArray, qint64> rowOf;
  for (int codigo = 1; codigo <= 40; ++codigo) {
    in.insert("carreras", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", codigo}});
    const qint64 rowid = db.scalar("SELECT max(rowid) FROM carreras").toLongLong();
    const Record r = *db.first(def, "main.carreras", "rowid = ?", {rowid});
    const QByteArray key = kept.keyOf(r.values());
    // One bit allows two hashes, so by the third key at least two keys have met. A lookup that
    // trusted the hash alone would then report a new key as present; comparing with the stored row
    // is what keeps this empty.
    ASSERT_FALSE(kept.find(key)) << codigo;
    kept.insert(key, rowid);
    rowOf.insert(key, rowid);
  }
  // Asked again after all 40 insertions, since the slots have grown meanwhile and each key must
  // still lead to its own rowid.
  for (auto it = rowOf.cbegin(); it != rowOf.cend(); ++it) EXPECT_EQ(kept.find(it.key()), it.value()) << it.key().toStdString();
  // Program 41 is neither stored nor kept. Its hash may equal that of kept keys, and the lookup
  // still has to come back empty.
  Record other(def);
  other.set("cue", "0100001");
  other.set("anexo", "00");
  other.set("codigo", 41);
  EXPECT_FALSE(kept.find(kept.keyOf(other.values())));
}

TEST(BackupRestore, EveryFileReadsWithIndependentReaders) {
  test::TempInstall in;
  in.setUp();
  fill(in);
  const QString folder = dayBackup(in);
  // For each file the script prints its name, the row count by dbfread, the count by dbf and the
  // first row's APELLIDO. Decoding is strict, so a byte with no cp1252 meaning stops the script
  // instead of passing as a wrong letter. The folder travels as the first argument and the table
  // names after it.
  const QString out = test::python(
      "import dbfread, dbf, sys, os\n"
      "for name in sys.argv[2:]:\n"
      "    p = os.path.join(sys.argv[1], name + '.dbf')\n"
      "    t = dbfread.DBF(p, encoding='cp1252', char_decode_errors='strict')\n"
      "    rows = list(t)\n"
      "    o = dbf.Table(p); o.open(dbf.READ_ONLY); n = len(o); o.close()\n"
      "    print(name, len(rows), n, rows[0].get('APELLIDO', '') if rows else '')\n",
      [&] {
        QStringList args{folder};
        for (const backup::BackupFile& f : backup::backupFiles()) args.append(f.file);
        return args;
      }());
  EXPECT_TRUE(out.contains("ALUMNOS 2 2 PEÑA")) << out.toStdString();
  EXPECT_TRUE(out.contains("ESTABLECIMIENTOS 1 1")) << out.toStdString();
  EXPECT_TRUE(out.contains("ASIGNATURAS 2 2")) << out.toStdString();
  EXPECT_TRUE(out.contains("ANALITICOS 2 2")) << out.toStdString();
  EXPECT_TRUE(out.contains("IMPRESIONES 2 2")) << out.toStdString();
  EXPECT_EQ(out.trimmed().split('\n').size(), backup::backupFiles().size()) << out.toStdString();

  // The tick column and the texts of the document type and program.
  const QString students = test::python(
      "import dbfread, sys\n"
      "r = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))[0]\n"
      "print(r['DESTIPO'], r['DESCRIPCI1'], r['DESCRIPCI2'], r['VERIF'], r['FECHALTA'])\n",
      {QDir(folder).filePath("ALUMNOS.dbf")});
  EXPECT_EQ(students.trimmed(), "DNI Bachiller Ciencias False 2009-02-20 10:30:05");
}

// LibreOffice's own reader turns a backup file into CSV with the same rows and
// texts; the test command installs it, so only a machine without it skips.
TEST(BackupRestore, LibreOfficeConvertsABackupFile) {
  const QString soffice = QStandardPaths::findExecutable("soffice");
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  test::TempInstall in;
  in.setUp();
  fill(in);
  const QString folder = dayBackup(in);
  QTemporaryDir out;
  QProcess p;
  // A profile of its own, so that a LibreOffice already open does not take the job.
  // Its dBase import takes the code page from the filter's option, whatever the
  // file's mark says, as a user picks it in the import dialog.
  p.start(soffice, {"-env:UserInstallation=file://" + out.filePath("perfil"), "--headless", "--infilter=dBase:ANSI",
                    "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out.path(),
                    QDir(folder).filePath("ALUMNOS.dbf")});
  ASSERT_TRUE(p.waitForFinished(120000)) << "soffice did not finish";
  QFile csv(out.filePath("ALUMNOS.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(csv.readAll()).trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();  // the names row and both listed rows
  // Each header cell is the field's name, type and width as its descriptor holds them.
  EXPECT_TRUE(lines[0].startsWith(R"("CUE,C,7","ANEXO,C,2","APELLIDO,C,25","NOMBRES,C,25","TIPODOC,N,4,0")"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("PEÑA")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("José")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("DNI")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("Bachiller")) << lines[1].toStdString();
  // The date-time cells (Julian day and milliseconds) read as the stored stamp.
  EXPECT_TRUE(lines[1].contains("02/20/09 10:30 AM")) << lines[1].toStdString();
}

TEST(BackupRestore, ASameDayBackupReplacesTheDaysFolderOnlyWhenComplete) {
  test::TempInstall in;
  in.setUp();
  fill(in);
  const QString folder = dayBackup(in);
  EXPECT_TRUE(folder.endsWith("Resguardo/20260307"));
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 2}, {"descrip", "PASAPORTE"}});

  // A backup that cannot be written leaves the day's folder as it was.
  QFile blocker(folder + ".incompleto");
  // A folder by this name would keep the file below from being opened, so it is cleared first. The
  // file then occupies the name, and the parent folder loses its write permission, so entries in
  // it can be neither created nor renamed.
  QDir(folder + ".incompleto").removeRecursively();
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QFile::setPermissions(QFileInfo(folder).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // EXPECT rather than ASSERT lets the test go on when no error comes, so that the permissions
  // below are given back and the temporary folder can be removed.
  EXPECT_THROW(dayBackup(in), Error);
  QFile::setPermissions(QFileInfo(folder).path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // One record means the old files are intact: the store already holds two document types, the
  // second added after that backup.
  EXPECT_EQ(dbf::read(QDir(folder).filePath("TIPODOC.dbf")).records.size(), 1);

  QFile::remove(folder + ".incompleto");
  EXPECT_EQ(dayBackup(in), folder);
  EXPECT_EQ(dbf::read(QDir(folder).filePath("TIPODOC.dbf")).records.size(), 2);
  EXPECT_EQ(QDir(QFileInfo(folder).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"20260307"});
}

// The fixture backed up into a folder of the installation, then a row added,
// so that the stored tables differ from the backup and a partial restore shows.
QString backedUpThenChanged(test::TempInstall& in) {
  // Runs setUp itself, so callers pass an installation not yet set up. The folder lies in the
  // installation's root and not in the backup folder, so it does not count among the entries that
  // restores save there.
  in.setUp();
  fill(in);
  const QString folder = QDir(in.root()).filePath("copia");
  backup::writeBackupFiles(in.db(), folder);
  in.insert("tipodoc", {{"cue", "0100001"}, {"anexo", "00"}, {"codigo", 2}, {"descrip", "PASAPORTE"}});
  return folder;
}

// Each fault is found, or strikes, before anything stored changes for good.
TEST(BackupRestore, ARefusedOrFailedRestoreLeavesEveryTableAsItWas) {
  struct Case {
    const char* fault;
    std::function<void(const QString& folder)> spoil;
    QString failAt;  // a table at which the restore breaks down
    QString message;
  };
  // Two kinds of fault: spoil damages the folder before the restore, failAt makes the restore
  // break off at a table. A case fills one and leaves the other empty.
  const QList<Case> cases{
      {"a file missing", [](const QString& f) { QFile::remove(QDir(f).filePath("TURNOS.dbf")); }, {},
       "Falta el archivo TURNOS.dbf"},
      {"a damaged file",
       [](const QString& f) {
         QFile file(QDir(f).filePath("ANALITICOS.dbf"));
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         // Half the length cannot hold what the header announces, whether the cut falls in the
         // records or in the field descriptors.
         file.resize(file.size() / 2);
       },
       {}, "El archivo ANALITICOS.dbf"},
      {"a subject twice, which its unique index refuses",
       [](const QString& f) {
         const QString path = QDir(f).filePath("ASIGNATURAS.dbf");
         dbf::Table t = dbf::read(path);
         // A subject repeated in the file is not merged as the repeated rows of some other tables
         // are; it reaches the insert, and SQLite's own message with UNIQUE in it comes through as
         // the Error.
         t.records.append(t.records.first());
         dbf::write(path, t);
       },
       {}, "UNIQUE"},
      {"a failure at the first table", {}, "establecimientos", "falla"},
      {"a failure after the grade lines", {}, "condicion", "falla"},
      {"a failure at the last table", {}, "turnos", "falla"},
  };
  for (const Case& c : cases) {
    test::TempInstall in;
    const QString folder = backedUpThenChanged(in);
    in.db().exec("UPDATE establecimientos SET descripcio = 'Cambiada'");
    if (c.spoil) c.spoil(folder);
    const QString before = snapshot(in.db());
    // Index names are compared apart from the rows: a run that breaks off must leave the same set
    // standing. Sorting inside the subquery gives the list a steady order.
    const QString indexes = "SELECT group_concat(name) FROM (SELECT name FROM main.sqlite_master WHERE type = 'index' ORDER BY name)";
    const QString indexesBefore = in.db().scalar(indexes).toString();
    try {
      backup::BackupReader reader(folder);
      backup::TableRestore restore(in.db(), reader);
      // The hook is called with a table's name during the run, and an Error thrown from it leaves
      // run() like any other failure. In the cases that spoil files failAt is empty and matches no
      // table.
      restore.onTable = [&](const QString& table) {
        if (table == c.failAt) throw Error("falla");
      };
      restore.run(paths::backupFolder(), kStamp);
      ADD_FAILURE() << c.fault << ": restored";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << c.fault << ": " << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(in.db()), before) << c.fault;
    EXPECT_EQ(in.db().scalar(indexes).toString(), indexesBefore) << c.fault;
  }
}

// A table file rewritten with one field changed: its type and size, or (no
// type) the field left out. The values are written as the new field takes them.
void reshape(const QString& path, const QString& field, char type = 0, int width = 0, int decimals = 0) {
  dbf::Table t = dbf::read(path);
  for (int i = 0; i < t.fields.size(); ++i) {
    // Names are matched exactly, case included, and one that is not found is reported as a
    // failure, so a misspelt case cannot pass as an unspoilt file.
    if (t.fields[i].name != field) continue;
    if (type == 0) {
      // The cell is taken out of each record along with the field, because values go by position;
      // otherwise each later field would take the value of the one before it.
      t.fields.removeAt(i);
      for (QVariantList& r : t.records) r.removeAt(i);
    } else {
      t.fields[i] = {field, type, width, decimals};
    }
    dbf::write(path, t);
    return;
  }
  ADD_FAILURE() << "no field " << field.toStdString() << " in " << path.toStdString();
}

// Bytes written over a table file's own at a place.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // A negative place counts from the end: -1 in a file of 500 bytes seeks to 499, the last byte.
  ASSERT_TRUE(f.seek(at < 0 ? f.size() + at : at));
  f.write(bytes);
}

// A table file is taken only as this program writes it: the size its header
// gives, the Windows-1252 mark, and every field the restore reads of its
// own type with room for its values, and its table's key fields. Anything
// else is refused, naming the file and the field, before anything stored
// changes. Any other field the file lacks comes back empty; a file without its end byte, a wider number, or a
// field the restore does not read changed, restore as the file says.
TEST(BackupRestore, ADamagedTableFileIsRefusedOrLandsWhole) {
  struct Case {
    const char* damage;
    QString file;
    std::function<void(const QString& path)> spoil;
    QString told;   // the refusal after "El archivo <file> de la carpeta <folder> "; empty: it lands
    QString after;  // where it lands: what the unspoilt restore's tables need to be the same
  };
  // In a dBASE header bytes 4 to 7 hold the record count, lowest byte first, and byte 29 the
  // code-page mark; the last byte of the file is its end mark. The counts are given an explicit
  // length of 4 because the zeros would otherwise end the string after one byte. The fixture
  // leaves two rows in ANALITICOS, so a count of 1 is too low and 3 too high.
  const QList<Case> cases{
      {"a count that was never brought up to date", "ANALITICOS.dbf",
       [](const QString& p) { overwrite(p, 4, QByteArray("\x01\0\0\0", 4)); },
       "está dañado: su encabezado dice 1 registros y el archivo guarda 2", {}},
      {"a count over the records held", "ANALITICOS.dbf",
       [](const QString& p) { overwrite(p, 4, QByteArray("\x03\0\0\0", 4)); },
       "está dañado: su encabezado dice 3 registros y el archivo guarda 2", {}},
      {"a byte after the records that is no end mark", "ANALITICOS.dbf",
       [](const QString& p) { overwrite(p, -1, "x"); },
       "está dañado: su encabezado dice 2 registros y el tamaño del archivo no coincide", {}},
      {"no end-of-file byte", "ANALITICOS.dbf",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.resize(f.size() - 1));
       },
       {}, {}},
      {"no code-page mark", "ALUMNOS.dbf", [](const QString& p) { overwrite(p, 29, QByteArray(1, '\0')); },
       "no está en la página de códigos Windows-1252", {}},
      {"another code page's mark", "IMPRESIONES.dbf", [](const QString& p) { overwrite(p, 29, "\x02"); },
       "no está en la página de códigos Windows-1252", {}},
      {"a text as a number", "ALUMNOS.dbf", [](const QString& p) { reshape(p, "apellido", 'N', 25); },
       "no tiene el campo APELLIDO del tipo esperado: es número de 25 cifras y debe ser texto de 25 caracteres", {}},
      {"a date-time as a date", "ALUMNOS.dbf", [](const QString& p) { reshape(p, "fechalta", 'D', 8); },
       "no tiene el campo FECHALTA del tipo esperado: es fecha y debe ser fecha y hora", {}},
      {"a date as a date-time", "ALUMNOS.dbf", [](const QString& p) { reshape(p, "fechanac", 'T', 8); },
       "no tiene el campo FECHANAC del tipo esperado: es fecha y hora y debe ser fecha", {}},
      {"a date-time as the text of 17 a spreadsheet saves", "ALUMNOS.dbf",
       [](const QString& p) { reshape(p, "fechaimpr", 'C', 17); },
       "no tiene el campo FECHAIMPR del tipo esperado: es texto de 17 caracteres y debe ser fecha y hora", {}},
      {"a list text as a number", "ALUMNOS.dbf", [](const QString& p) { reshape(p, "destipo", 'N', 20); },
       "no tiene el campo DESTIPO del tipo esperado: es número de 20 cifras y debe ser texto de 20 caracteres", {}},
      {"a number too narrow", "ANALITICOS.dbf", [](const QString& p) { reshape(p, "tipodoc", 'N', 3); },
       "no tiene el campo TIPODOC del tipo esperado: es número de 3 cifras y debe ser número de 4 cifras", {}},
      {"a number with fewer decimals", "ANALITICOS.dbf", [](const QString& p) { reshape(p, "califica", 'N', 5, 1); },
       "no tiene el campo CALIFICA del tipo esperado: es número de 5 cifras con 1 decimal y debe ser número de "
       "5 cifras con 2 decimales", {}},
      {"a wider number with more decimals", "ANALITICOS.dbf",
       [](const QString& p) { reshape(p, "califica", 'N', 7, 3); }, {}, {}},
      {"a wider whole number", "ANALITICOS.dbf", [](const QString& p) { reshape(p, "tipodoc", 'N', 6); }, {}, {}},
      {"a field the restore does not take, of another type", "ALUMNOS.dbf",
       [](const QString& p) { reshape(p, "fechmodi", 'C', 17); }, {}, {}},
      {"a field of the key missing", "ANALITICOS.dbf", [](const QString& p) { reshape(p, "asigna"); },
       "no tiene el campo ASIGNA, que identifica sus filas", {}},
      {"another table's file under its name", "CARRERAS.dbf",
       [](const QString& p) {
         // QFile::copy does not write over an existing file, so the old one goes first. The copy
         // of TURNOS is a sound table, and only the absence of CUE gives it away.
         QFile::remove(p);
         QFile::copy(QFileInfo(p).dir().filePath("TURNOS.dbf"), p);
       },
       "no tiene el campo CUE, que identifica sus filas", {}},
      {"a text field missing", "CARRERAS.dbf", [](const QString& p) { reshape(p, "descripci2"); }, {},
       "UPDATE carreras SET descripci2 = ''"},
      {"a date-time field missing", "ALUMNOS.dbf", [](const QString& p) { reshape(p, "fechalta"); }, {},
       "UPDATE alumnos SET fechalta = NULL"},
  };
  // The unspoilt folder restored, for what a spoilt one that lands must give.
  test::TempInstall reference;
  {
    backup::BackupReader reader(backedUpThenChanged(reference));
    // Each run uses kStamp, so whatever time the restore stores is the same in both snapshots and
    // cannot make them differ.
    backup::TableRestore(reference.db(), reader).run(paths::backupFolder(), kStamp);
  }
  const QString sound = snapshot(reference.db());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    test::TempInstall in;
    const QString folder = backedUpThenChanged(in);
    c.spoil(QDir(folder).filePath(c.file));
    const QString before = snapshot(in.db());
    const QStringList saved = QDir(paths::backupFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    try {
      backup::BackupReader reader(folder);
      backup::TableRestore(in.db(), reader).run(paths::backupFolder(), kStamp);
      EXPECT_TRUE(c.told.isEmpty()) << "restored";
    } catch (const Error& e) {
      // The whole text is compared, ending included. For a case meant to land, told is empty and
      // no real refusal can match, so an unexpected error fails here. The three arguments are put
      // in together, so a percent sign in the path is not taken for a marker.
      EXPECT_EQ(e.message(), QString("El archivo %1 de la carpeta %2 %3").arg(c.file, QDir::toNativeSeparators(folder), c.told));
      EXPECT_EQ(snapshot(in.db()), before);
      EXPECT_EQ(QDir(paths::backupFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), saved)
          << "nothing saved before a refusal";
      continue;
    }
    if (c.after.isEmpty()) {
      EXPECT_EQ(snapshot(in.db()), sound);
      continue;
    }
    const QString landed = snapshot(in.db());
    // The expected tables come from restoring a whole backup and then emptying the field by SQL.
    // For CARRERAS without descripci2, "Ciencias" becomes an empty text there, and the spoilt
    // folder must have led to the same.
    test::TempInstall expected;
    {
      backup::BackupReader reader(backedUpThenChanged(expected));
      backup::TableRestore(expected.db(), reader).run(paths::backupFolder(), kStamp);
    }
    expected.db().exec(c.after);
    // Had the field been empty from the start, the comparison that follows would prove nothing.
    EXPECT_NE(snapshot(expected.db()), sound) << "the missing field held something";
    EXPECT_EQ(landed, snapshot(expected.db()));
  }
}

// A backup file opened and saved again by a spreadsheet comes back with its
// date-times turned to texts and another code page: the restore refuses it
// rather than restore empty stamps and changed letters.
TEST(BackupRestore, ABackupFileSavedAgainByLibreOfficeIsRefused) {
  const QString soffice = QStandardPaths::findExecutable("soffice");
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  test::TempInstall in;
  const QString folder = backedUpThenChanged(in);
  QTemporaryDir out;
  QProcess p;
  p.start(soffice, {"-env:UserInstallation=file://" + out.filePath("perfil"), "--headless", "--convert-to", "dbf",
                    "--outdir", out.path(), QDir(folder).filePath("ALUMNOS.dbf")});
  ASSERT_TRUE(p.waitForFinished(120000)) << "soffice did not finish";
  const QString saved = out.filePath("ALUMNOS.dbf");
  ASSERT_TRUE(QFileInfo::exists(saved)) << p.readAllStandardError().toStdString();
  QFile::remove(QDir(folder).filePath("ALUMNOS.dbf"));
  ASSERT_TRUE(QFile::copy(saved, QDir(folder).filePath("ALUMNOS.dbf")));
  const QString before = snapshot(in.db());
  const QString where = "El archivo ALUMNOS.dbf de la carpeta " + QDir::toNativeSeparators(folder) + " ";
  // Its code page first; with the mark put back, its date-times.
  for (const QString& told : {QString("no está en la página de códigos Windows-1252"),
                              QString("no tiene el campo FECHACERR del tipo esperado: es texto")}) {
    try {
      // No TableRestore is made: the reader's constructor alone must refuse the folder.
      backup::BackupReader reader(folder);
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_TRUE(e.message().startsWith(where + told)) << e.message().toStdString();
    }
    // After the first round byte 29 says Windows-1252 again, so the second gets past the code-page
    // check and meets the field types. After the second round it changes nothing.
    overwrite(QDir(folder).filePath("ALUMNOS.dbf"), 29, "\x03");
  }
  EXPECT_EQ(snapshot(in.db()), before);
}


// A row a backup file repeats under its key, with other values, is stored
// once, with the first row's values.
TEST(BackupRestore, ARowRepeatedUnderItsKeyKeepsTheFirst) {
  struct Case {
    const char* file;
    const char* table;
    const char* field;  // a text changed in the repeated row
  };
  const Case cases[] = {{"ESTABLECIMIENTOS", "establecimientos", "descripcio"},
                        {"CARRERAS", "carreras", "descripci1"},
                        {"ANALITICOS", "analitico", "descripcio"},
                        {"ALUMNOS", "alumnos", "apellido"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempInstall in;
    const QString folder = backedUpThenChanged(in);
    const QString path = QDir(folder).filePath(QString(c.file) + ".dbf");
    dbf::Table t = dbf::read(path);
    const int at = [&] {
      for (int i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name.toLower() == c.field) return i;
      return -1;
    }();
    ASSERT_GE(at, 0);
    // The reader is built anew at each call because the file is rewritten between the two
    // restores. The returned count is that of the table after the restore.
    const auto restore = [&] {
      backup::BackupReader reader(folder);
      backup::TableRestore(in.db(), reader).run(paths::backupFolder(), kStamp);
      return in.db().count(c.table);
    };
    // Marking the first row makes it recognisable in the store, and the restore that follows gives
    // the count of rows before the repetition is added. ALUMNOS already lists its header twice;
    // the appended row makes three, and still one is stored.
    t.records.first()[at] = "PRIMERA";
    dbf::write(path, t);
    const qint64 rows = restore();
    QVariantList again = t.records.first();
    again[at] = "REPETIDA";
    t.records.append(again);
    dbf::write(path, t);
    EXPECT_EQ(restore(), rows);
    EXPECT_EQ(in.db().count(c.table, QString("%1 = 'REPETIDA'").arg(c.field)), 0);
    EXPECT_EQ(in.db().count(c.table, QString("%1 = 'PRIMERA'").arg(c.field)), 1);
  }
}

TEST(BackupRestore, TheTablesAsTheyWereAreSavedBeforeARestore) {
  test::TempInstall in;
  const QString folder = backedUpThenChanged(in);
  const QString before = snapshot(in.db());

  backup::BackupReader reader(folder);
  const QString saved = backup::TableRestore(in.db(), reader).run(paths::backupFolder(), kStamp);
  EXPECT_EQ(QFileInfo(saved).fileName(), "20090220_103005");
  // The added PASAPORTE is gone from the store, so the snapshot taken before holds a row the
  // restored tables lack, and the comparison with the copy below can tell the two states apart.
  EXPECT_EQ(in.db().count("tipodoc"), 1);
  for (const backup::BackupFile& f : backup::backupFiles())
    EXPECT_TRUE(QFileInfo::exists(QDir(saved).filePath(backup::fileName(f)))) << f.file.toStdString();

  // The database copy beside the files holds every row as it was.
  Database copy(QDir(saved).filePath("validez.db"), ":memory:");
  EXPECT_EQ(snapshot(copy), before);
}

// The progress bar of each long step moves forward only, against one total,
// and ends full.
TEST(BackupRestore, EachLongStepTellsItsProgressUpToTheEnd) {
  test::TempInstall in;
  in.setUp();
  fill(in);
  // The rescue copy is taken first, while the fixture is unaltered, and its path is given to the
  // whole restore at the end, after the other steps have changed the tables.
  const QString rescued = rescue::save(in.db());
  const QString folder = dayBackup(in);
  struct Case {
    const char* step;
    std::function<void(const exchange::Progress&)> run;
  };
  // The backup is made for 8 March so that it does not replace the folder of 7 March, which the
  // next case reads. The steps run in this order on one installation.
  const QList<Case> cases{
      {"backup",
       [&](const exchange::Progress& p) { backup::makeDayBackup(in.db(), paths::backupFolder(), QDate(2026, 3, 8), p); }},
      {"restore of the 18 files",
       [&](const exchange::Progress& p) {
         backup::BackupReader reader(folder);
         backup::TableRestore restore(in.db(), reader);
         restore.progress = p;
         restore.run(paths::backupFolder(), kStamp);
       }},
      {"whole restore",
       [&](const exchange::Progress& p) {
         backup::WholeBackup whole(in.db(), rescued);
         whole.progress = p;
         // One second later than the previous restore, so that the two runs do not share a moment,
         // which is what names the folder TableRestore saves to.
         whole.restore(paths::backupFolder(), kStamp.addSecs(1));
       }},
  };
  for (const Case& c : cases) {
    QList<QPair<qint64, qint64>> told;
    c.run([&](qint64 done, qint64 total) { told.append({done, total}); });
    ASSERT_FALSE(told.isEmpty()) << c.step;
    for (int i = 1; i < told.size(); ++i) {
      EXPECT_GE(told[i].first, told[i - 1].first) << c.step;
      EXPECT_EQ(told[i].second, told[0].second) << c.step;
    }
    // Without this, a report of 0 out of 0 would pass as a full bar.
    EXPECT_GT(told.last().second, 0) << c.step;
    EXPECT_EQ(told.last().first, told.last().second) << c.step;
  }
}

}  // namespace
}  // namespace cal
