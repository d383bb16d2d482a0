#include "benchmark/BackupSteps.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <stdexcept>

#include "backup/BackupFiles.h"
#include "backup/BackupReader.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "backup/ui/RestoreScreen.h"
#include "benchmark/BenchMessages.h"
#include "benchmark/BenchInstall.h"
#include "benchmark/PlainDbfBackup.h"
#include "benchmark/SchemaTarget.h"
#include "benchmark/SqliteCli.h"
#include "exchange/ExcelExport.h"
#include "store/Database.h"
#include "conversion/FixedRows.h"

namespace cal::bench {
namespace {

// A fixed date gives each backup and restore the same day, whenever the benchmark is run.
const QDate kDay(2000, 1, 1);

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

// Into the program's own tables and indexes, made empty beforehand; the
// files' first rows are the names.
QString importScript(const QString& folder) {
  QString script;
  for (const backup::BackupFile& f : backup::backupFiles())
    script += QString(".import --csv --skip 1 '%1' %2\n").arg(QDir(folder).filePath(f.table + ".csv"), f.table);
  return script;
}

QStringList backedUpTables() {
  QStringList out;
  for (const backup::BackupFile& f : backup::backupFiles()) out.append(f.table);
  return out;
}

// The sqlite3 program knows neither the connection's Spanish order nor its
// trimming function: the nearest built-in ones, of about the same cost, in
// their place.
QString forSqliteCli(QString sql) {
  return sql.replace(QStringLiteral(" COLLATE es"), QStringLiteral(" COLLATE NOCASE"))
      .replace(QStringLiteral("trimmed("), QStringLiteral("trim("));
}

// The program's own two statements, the principal establishment's key bound
// by the script from its row (no value of the data becomes script text),
// their rows into CSV files.
QString exportScript(const QString& folder) {
  const QString own = "(SELECT %1 FROM establecimientos WHERE principal = 1 ORDER BY rowid LIMIT 1)";
  return QString(".headers on\n.mode csv\n.parameter init\n.parameter set ?1 \"%1\"\n.parameter set ?2 \"%2\"\n")
             .arg(QString(own).arg("cue"), QString(own).arg("anexo")) +
         QString(".once '%1'\n%2;\n.once '%3'\n%4;\n")
             .arg(QDir(folder).filePath("alumnos.csv"), forSqliteCli(exchange::ExcelExport::studentsSql()),
                  QDir(folder).filePath("analitico.csv"), forSqliteCli(exchange::ExcelExport::linesSql()));
}

// What a list of a backup's students must read at least: every record's
// mark of deletion in ALUMNOS, by plain reads of the whole file.
void plainDeletionMarks(const QString& folder) {
  const QByteArray path = QDir(folder).filePath("ALUMNOS.dbf").toLocal8Bit();
  FILE* f = std::fopen(path.constData(), "rb");
  if (!f) throw std::runtime_error("no ALUMNOS.dbf to read");
  unsigned char head[12];
  if (std::fread(head, 1, sizeof head, f) != sizeof head) throw std::runtime_error("ALUMNOS.dbf has no header");
  const unsigned count = head[4] | head[5] << 8 | head[6] << 16 | unsigned(head[7]) << 24;
  const long start = head[8] | head[9] << 8;
  const unsigned size = head[10] | head[11] << 8;
  std::fseek(f, start, SEEK_SET);
  std::vector<char> buffer(size_t(size) * 4096);
  unsigned kept = 0;
  for (unsigned left = count; left > 0;) {
    const size_t n = std::fread(buffer.data(), size, std::min(left, 4096u), f);
    if (n == 0) break;
    for (size_t i = 0; i < n; ++i) kept += buffer[i * size] != '*';
    left -= unsigned(n);
  }
  std::fclose(f);
  if (kept == 0) throw std::runtime_error("ALUMNOS.dbf lists no student");
}

// Throws unless the reference wrote each file as the program did (the
// header's date of writing aside): it would otherwise time other work.
void sameFiles(const QString& ours, const QString& plain) {
  for (const backup::BackupFile& f : backup::backupFiles()) {
    QFile a(QDir(ours).filePath(backup::fileName(f))), b(QDir(plain).filePath(backup::fileName(f)));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
      throw std::runtime_error("the reference's " + f.file.toStdString() + " is not the program's");
    for (qint64 at = 0; !a.atEnd(); at += 1 << 20) {
      QByteArray x = a.read(1 << 20), y = b.read(1 << 20);
      if (at == 0) x.replace(1, 3, y.mid(1, 3));
      if (x != y) throw std::runtime_error("the reference's " + f.file.toStdString() + " differs from the program's");
    }
  }
}

}  // namespace

struct BackupSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()) {}

  // One backup written untimed, by the first step that needs it: the rows
  // the restore reads; the same rows, restored once, become sqlite3's CSV files.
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
  Step backUp{"back up the tables",
              [&s](int) { backup::makeDayBackup(s.db, s.path("ours"), kDay); },
              [&s](int) { plainDbfBackup(s.db.path().toStdString(), s.path("plain").toStdString()); }};
  backUp.beforeOurs = [&s](int) { QDir(s.path("ours")).removeRecursively(); };
  backUp.beforePlain = [&s](int) { QDir(s.path("plain")).removeRecursively(); };
  backUp.afterPlain = [&s](int run) {
    if (run == 0) sameFiles(QDir(s.path("ours")).filePath(kDay.toString("yyyyMMdd")), s.path("plain"));
  };
  backUp.aimMs = 0;
  backUp.aimRatio = 1.2;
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
    if (run == 0 && s.target->count("analitico") == 0) throw std::runtime_error("the restore stored no grade line");
    s.target.reset();
  };
  restore.beforePlain = [&s](int) { schemaTarget(s.path("plain"), backedUpTables()); };
  restore.prepare = [&s] { s.written(); };
  restore.aimMs = 0;
  restore.aimRatio = 1.2;
  out.append(restore);

  // "Ubicar Resguardo" on the restore screen: the folder checked and its
  // students listed, the first page shown.
  Step load{"load a backup folder into the restore screen",
            [&s](int) {
              QWidget opener;
              auto* screen = new RestoreScreen(s.db, &opener);
              screen->setAttribute(Qt::WA_DeleteOnClose, false);
              screen->show();
              screen->findChild<QPushButton*>("ubicar")->click();
              QApplication::processEvents();
              delete screen;
            },
            [&s](int) { plainDeletionMarks(s.source); }};
  load.prepare = [&s] {
    s.written();
    dynamic_cast<BenchMessages&>(messages()).folder = s.source;
  };
  load.aimRatio = 0;
  out.append(load);

  Step excel{"Excel export of the principal establishment",
             [&s](int) {
               exchange::ExcelExport(s.db, s.install.cue, s.install.anexo)
                   .write(s.path("xls/Alumnos"), s.path("xls/Analiticos"));
             },
             [&s](int) { sqliteCli(s.db.path(), exportScript(s.path("xls-plain"))); }};
  excel.beforeOurs = [&s](int) { emptyFolder(s.path("xls")); };
  excel.beforePlain = [&s](int) { emptyFolder(s.path("xls-plain")); };
  excel.afterPlain = [&s](int run) {
    // A reference whose statements found no row would have timed nothing.
    if (run == 0 && QFileInfo(QDir(s.path("xls-plain")).filePath("analitico.csv")).size() < 1024)
      throw std::runtime_error("the Excel reference wrote no grade line");
  };
  excel.aimMs = 0;
  excel.aimRatio = 1.2;
  out.append(excel);
  return out;
}

}  // namespace cal::bench
