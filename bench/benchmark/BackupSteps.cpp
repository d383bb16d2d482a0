/*
 * Builds three steps that set the program's backup, restore and Excel export against cp and
 * sqlite3. The timed lambdas hold only the work to compare; emptying folders and creating
 * databases is left to the hooks around them. Backup and restore both start from one reference
 * backup, which their prepare hooks ask for, while the export reads the installation's database
 * directly. The lambdas refer to the Shared object, so the BackupSteps must outlive the list that
 * steps() returns.
 */
#include "benchmark/BackupSteps.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

#include "backup/BackupFiles.h"
#include "backup/BackupReader.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "benchmark/BenchInstall.h"
#include "benchmark/SqliteCli.h"
#include "exchange/ExcelExport.h"
#include "store/Database.h"
#include "store/FixedRows.h"

namespace cal::bench {
namespace {

// A fixed date gives each backup and restore the same day, whenever the benchmark is run.
const QDate kDay(2000, 1, 1);

// Starts the program without a shell, so paths with spaces need no quoting. A reference that fails
// throws, since its time would mean nothing.
void run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted()) throw std::runtime_error(program.toStdString() + " could not be started");
  // -1 waits without limit; the default of 30 seconds could cut off the copy of a large
  // installation.
  p.waitForFinished(-1);
  // The exit code has a meaning only after a normal exit, so the status is tested first.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(program.toStdString() + " failed: " + p.readAllStandardError().toStdString());
}

void emptyFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
}

// The restored tables as CSV files, one per table, names in the first row.
QString csvScript(const QString& folder) {
  // These two settings hold for the whole script, whereas .once redirects just the statement after
  // it, hence one .once per table.
  QString script = ".headers on\n.mode csv\n";
  for (const backup::BackupFile& f : backup::backupFiles())
    script += QString(".once '%1'\nSELECT * FROM %2;\n").arg(QDir(folder).filePath(f.table + ".csv"), f.table);
  return script;
}

QString importScript(const QString& folder) {
  // No CREATE TABLE is needed: .import takes the column names from the first row when the table
  // does not exist. In a database that already had the table, that row would be loaded as data.
  QString script;
  for (const backup::BackupFile& f : backup::backupFiles())
    script += QString(".import --csv '%1' %2\n").arg(QDir(folder).filePath(f.table + ".csv"), f.table);
  return script;
}

// The working establishment's transcript headers and their grade lines with
// the printings of their program, as the two worksheets hold them.
QString exportScript(const QString& folder) {
  const QString own = "(cue, anexo) = (SELECT cue, anexo FROM establecimientos WHERE principal = 1 ORDER BY rowid LIMIT 1)";
  // The join yields one row per printing: a grade line printed twice appears twice, and one never
  // printed is absent. The second query repeats the filter with "g." because cue and anexo exist
  // in both joined tables and the bare names would be ambiguous.
  return QString(".headers on\n.mode csv\n.once '%1'\nSELECT * FROM alumnos WHERE %3 ORDER BY apellido, nombres;\n"
                 ".once '%2'\nSELECT g.*, i.papelserie, i.papelnumer FROM analitico g JOIN impresiones i"
                 " ON i.cue = g.cue AND i.anexo = g.anexo AND i.tipodoc = g.tipodoc AND i.documento = g.documento"
                 " AND i.carrera = g.carrera WHERE (g.cue, g.anexo) = (SELECT cue, anexo FROM establecimientos"
                 " WHERE principal = 1 ORDER BY rowid LIMIT 1) ORDER BY g.tipodoc, g.documento, g.carrera, g.ano,"
                 " g.asigna;\n")
      .arg(QDir(folder).filePath("alumnos.csv"), QDir(folder).filePath("analitico.csv"), own);
}

}  // namespace

struct BackupSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()) {}

  // One backup written untimed, by the first step that needs it: the bytes
  // cp copies and the rows the restore reads; the same rows, restored once,
  // become sqlite3's CSV files.
  void written() {
    // A filled source doubles as the mark that the work is done, so the second prepare hook
    // returns at once.
    if (!source.isEmpty()) return;
    source = backup::makeDayBackup(db, path("fuente"), kDay);
    makeTarget(path("csv-desde"));
    backup::BackupReader reader(source);
    backup::TableRestore(*target, reader).run(path("csv-desde/Resguardo"), QDateTime(kDay, QTime(12, 0)));
    // Releases the Database before sqlite3 opens the same file from another process.
    target.reset();
    emptyFolder(path("csv"));
    sqliteCli(path("csv-desde/validez.db"), csvScript(path("csv")));
  }

  QString path(const QString& name) const { return QDir(scratch.path()).filePath(name); }

  // An empty installation with the fixed rows a first start stores.
  void makeTarget(const QString& folder) {
    // The previous target may lie in this same folder, so it is released before its files are
    // deleted.
    target.reset();
    emptyFolder(folder);
    target = std::make_unique<Database>(QDir(folder).filePath("validez.db"), QDir(folder).filePath("trabajo.db"));
    createStoredTables(*target);
  }

  BenchInstall& install;
  Database& db;
  QTemporaryDir scratch;
  QString source;
  // Declared after scratch and so destroyed before it: the database is released before the
  // temporary folder is removed.
  std::unique_ptr<Database> target;
};

BackupSteps::BackupSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
// Defined here, where Shared is a complete type, as unique_ptr needs in order to delete it.
BackupSteps::~BackupSteps() = default;

QList<Step> BackupSteps::steps() {
  Shared& s = *s_;
  QList<Step> out;
  Step backUp{"back up the tables (vs cp)",
              [&s](int) { backup::makeDayBackup(s.db, s.path("ours"), kDay); },
              [&s](int) { run("cp", {"-r", s.source, s.path("plain")}); }};
  backUp.beforeOurs = [&s](int) { QDir(s.path("ours")).removeRecursively(); };
  // If the destination existed, cp -r would put the copy inside it instead of creating it under
  // this name.
  backUp.beforePlain = [&s](int) { QDir(s.path("plain")).removeRecursively(); };
  backUp.prepare = [&s] { s.written(); };
  backUp.aimMs = 0;
  backUp.aimRatio = 3.0;
  out.append(backUp);

  Step restore{"restore into an empty installation",
               [&s](int) {
                 backup::BackupReader reader(s.source);
                 backup::TableRestore(*s.target, reader)
                     .run(s.path("target/Resguardo"), QDateTime(kDay, QTime(12, 0)));
               },
               [&s](int) { sqliteCli(s.path("plain/import.db"), importScript(s.path("csv"))); }};
  restore.beforeOurs = [&s](int) { s.makeTarget(s.path("target")); };
  restore.afterOurs = [&s](int run) {
    // Checked on run 0 alone, as the later runs restore the same backup into an equally empty
    // target.
    if (run == 0 && s.target->count("analitico") == 0) throw std::runtime_error("the restore stored no grade line");
    s.target.reset();
  };
  // Removes the last run's import.db, whose existing tables would otherwise receive the rows a
  // second time.
  restore.beforePlain = [&s](int) { emptyFolder(s.path("plain")); };
  restore.prepare = [&s] { s.written(); };
  restore.aimMs = 0;
  restore.aimRatio = 2.0;
  out.append(restore);

  Step excel{"Excel export of the working establishment",
             [&s](int) {
               exchange::ExcelExport(s.db, s.install.cue, s.install.anexo)
                   .write(s.path("xls/Alumnos"), s.path("xls/Analiticos"));
             },
             [&s](int) { sqliteCli(s.db.path(), exportScript(s.path("xls-plain"))); }};
  excel.beforeOurs = [&s](int) { emptyFolder(s.path("xls")); };
  excel.beforePlain = [&s](int) { emptyFolder(s.path("xls-plain")); };
  excel.aimMs = 0;
  excel.aimRatio = 2.0;
  out.append(excel);
  return out;
}

}  // namespace cal::bench
