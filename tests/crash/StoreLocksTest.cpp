#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <string>

#include "widgets/QtMessageService.h"
#include "backup/TableBackup.h"
#include "backup/WholeBackup.h"
#include "crash/CrashPaths.h"
#include "crash/Machine.h"
#include "crash/ProgramStart.h"
#include "crash/StoreFingerprint.h"
#include "exchange/ExcelExport.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "printing/PrintMargins.h"
#include "printing/ReportFolder.h"
#include "support/OpenWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

// SQLite's locks on the stored database belong to the process: a descriptor
// of the file opened and closed anywhere else in the program drops them all,
// and another program that then opens the database takes it for unused,
// folds its log in and deletes it, so that every later write of ours goes
// into deleted files. Each operation that reads outside files runs here in a
// child program; another process then opens the database, the child writes
// once more and is killed; every write it told of must be found.

namespace {

constexpr char kDone[] = "LOCKS-OPERATION-DONE";
constexpr char kWritten[] = "LOCKS-WRITE-DONE ";
const QDateTime kNow(QDate(2026, 3, 7), QTime(10, 30));

QString wholeCopy() { return QDir(paths::installFolder()).filePath("locks-completo"); }

// A file or folder dialog of the program, opened on the install folder and
// left with Escape once it has read the folder.
void cancelOnceRead() {
  QTimer::singleShot(0, [] {
    auto* dialog = openWindow<QFileDialog>();
    if (!dialog) return cancelOnceRead();
    auto* model = dialog->findChild<QFileSystemModel*>();
    QElapsedTimer clock;
    clock.start();
    // The icons and types are told a moment after the names.
    qint64 listedAt = -1;
    while (clock.elapsed() < 5000 && (listedAt < 0 || clock.elapsed() < listedAt + 300)) {
      if (listedAt < 0 && model && model->rowCount(model->index(paths::installFolder())) > 0) listedAt = clock.elapsed();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The key reaches the dialog's window as a keyboard sends it.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
  });
}

struct Operation {
  const char* name;
  std::function<void(TempInstall&)> prepare;
  std::function<void(Database&)> run;
};

void fromCrashPath(const char* path, TempInstall& m) { crashPath(path)->prepare(m); }

const QList<Operation>& operations() {
  static const QList<Operation> all = {
      {"carpeta", [](TempInstall& m) { fromCrashPath("margenes", m); },
       [](Database&) {
         cancelOnceRead();
         QtMessageService().chooseFolder("Selecciona la Carpeta", paths::installFolder(), "Archivos de Reguardo");
       }},
      {"archivo", [](TempInstall& m) { fromCrashPath("margenes", m); },
       [](Database&) {
         cancelOnceRead();
         QtMessageService().saveFile("Exportar a PDF", QDir(paths::installFolder()).filePath("hoja.pdf"), "PDF");
       }},
      {"importacion", [](TempInstall& m) { fromCrashPath("fusion", m); }, crashPath("fusion")->run},
      {"restauracion", [](TempInstall& m) { fromCrashPath("restauracion", m); }, crashPath("restauracion")->run},
      {"restauracion-completa",
       [](TempInstall& m) {
         fromCrashPath("margenes", m);
         QDir().rename(backup::makeTimedBackup(m.db(), paths::backupFolder(), kNow.addDays(-1)), wholeCopy());
       },
       [](Database& db) { backup::WholeBackup(db, wholeCopy()).restore(paths::backupFolder(), kNow); }},
      // The install folder holds validez.db: chosen as a whole backup, it is
      // refused before anything opens the database a second time.
      {"restauracion-de-la-instalacion", [](TempInstall& m) { fromCrashPath("margenes", m); },
       [](Database& db) {
         try {
           backup::WholeBackup(db, paths::installFolder()).restore(paths::backupFolder(), kNow);
         } catch (const Error& e) {
           if (!e.message().contains("base de datos en uso")) throw;
         }
       }},
      {"resguardo", [](TempInstall& m) { fromCrashPath("resguardo", m); }, crashPath("resguardo")->run},
      {"exportacion", [](TempInstall& m) { fromCrashPath("exportacion", m); }, crashPath("exportacion")->run},
      {"excel", [](TempInstall& m) { fromCrashPath("margenes", m); },
       [](Database& db) {
         exchange::ExcelExport(db, "1234567", "00")
             .write(QDir(paths::installFolder()).filePath("Alumnos"), QDir(paths::installFolder()).filePath("Analiticos"));
       }},
      {"impresion",
       [](TempInstall& m) { fromCrashPath("pagina-impresa", m); },
       [](Database& db) {
         reportfolder::install();
         crashPath("pagina-impresa")->run(db);
       }},
  };
  return all;
}

const Operation* operation(const QString& name) {
  for (const Operation& o : operations())
    if (o.name == name) return &o;
  return nullptr;
}

QByteArray fingerprintHash(Database& db) {
  return QCryptographicHash::hash(storeFingerprint(db).toUtf8(), QCryptographicHash::Sha1).toHex();
}

// Reads the child's output until `mark` shows; what follows it on its line.
QString waitFor(QProcess& child, const QString& mark, QString& output) {
  while (true) {
    const int at = output.indexOf(mark);
    if (at >= 0 && output.indexOf('\n', at) > at) return output.mid(at + mark.size()).section('\n', 0, 0).trimmed();
    if (!child.waitForReadyRead(120000)) return QString("<no %1>").arg(mark);
    output += QString::fromLocal8Bit(child.readAll());
  }
}

}  // namespace

// The child's side: the program started on the machine its environment names.
TEST(StoreLocksChild, DISABLED_RunsOneOperation) {
  const Operation* op = operation(qEnvironmentVariable("CALDRIMO_LOCKS_OPERATION"));
  ASSERT_NE(op, nullptr);
  ScriptedMessages messages;
  StartedProgram program;
  op->run(*program.db);
  std::cout << kDone << std::endl;
  std::string line;
  std::getline(std::cin, line);
  // A later write, told of as done once committed.
  PrintMargins margins = PrintMargins::current(*program.db);
  margins.setTop(2, 3.75);
  PrintMargins::store(*program.db, margins);
  std::cout << kWritten << fingerprintHash(*program.db).constData() << std::endl;
  std::getline(std::cin, line);  // until killed
}

TEST(StoreLocks, AnotherProgramOpeningTheDatabaseAfterAnOperationLosesNoWriteOfOurs) {
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    TempInstall m;
    op.prepare(m);
    m.closeDb();
    Machine machine(m.root());

    QProcess child;
    QProcessEnvironment env = machine.environment();
    env.insert("CALDRIMO_LOCKS_OPERATION", op.name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=StoreLocksChild.DISABLED_RunsOneOperation", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(-1));
    QString output;
    waitFor(child, kDone, output);
    ASSERT_TRUE(output.contains(kDone)) << output.toStdString();

    // Another program reads the database meanwhile, and closes it.
    QProcess other;
    other.start("sqlite3", {QDir(env.value("ProgramFiles")).filePath("Caldrimo/validez.db"),
                            "SELECT count(*) FROM alumnos;"});
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    child.write("\n");
    const QString told = waitFor(child, kWritten, output);
    ASSERT_EQ(told.size(), 40) << output.toStdString();
    child.kill();
    child.waitForFinished(-1);

    OnMachine on(machine);
    ScriptedMessages messages;
    StartedProgram program;
    EXPECT_EQ(QString::fromLatin1(fingerprintHash(*program.db)), told) << "a write the program told of is lost";
  }
}
