/*
 * Feeds damaged, foreign and oversized input to the setup, the exchange reader, the backup reader
 * and row inserts, makes writes fail, and checks both the words given and that the stored tables
 * stay the same. The tests built on a table of cases make a new TempInstall per case, take a
 * dumpAll() snapshot, run the case and compare a second snapshot. readChangedSet() and
 * readChangedBackup() write a good set or backup and spoil one file of it before reading.
 * underFileSizeLimit() runs an operation in a forked child and gets its message back through a
 * pipe, so callers close their own database first.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/BackupReader.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "exchange/ExcelExport.h"
#include "exchange/SetMerge.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/LineCodec.h"
#include "exchange/SetReader.h"
#include "establishments/PrincipalEstablishment.h"
#include "printing/PrintMargins.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "conversion/PreviousFixture.h"
#include "conversion/Upgrades.h"

using namespace cal;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

namespace {

// A fixed day, so that a backup made twice in one test is a second backup of the same day, and the
// restore can be dated the day after it.
const QDate kDay(2026, 3, 4);

// Every stored table, every row in stored order, as text.
QStringList dumpAll(Database& db) {
  QStringList out;
  // An unqualified sqlite_master lists the main database alone, so the tables of the attached
  // "work" schema stay out of the comparison.
  for (const QVariantList& t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    const QString name = t[0].toString();
    out.append("[" + name + "]");
    for (const QVariantList& r : db.rows("SELECT * FROM \"" + name + "\" ORDER BY rowid")) {
      QStringList v;
      // NULL gets a text of its own: toString() gives an empty string for it, and a NULL turned
      // into an empty text would go unnoticed.
      for (const QVariant& x : r) v.append(x.isNull() ? "<null>" : x.toString());
      out.append(v.join('|'));
    }
  }
  return out;
}

// A failed ASSERT leaves only this function, not the test that called it, and it needs a void
// return type. The file is closed on return, so the bytes can be read back at once.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

// A file that is missing or cannot be opened reads as empty, the same as an empty file.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Catches cal::Error alone; any other exception goes on to the test and fails it. When nothing is
// thrown the text returned is one that no case expects, so an input wrongly accepted fails the
// comparison of words.
QString messageOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const Error& e) {
    return e.message();
  }
  return "(sin error)";
}

// Changes one line of a file of the set and reads the set; the reason the
// reader gives for the first rejected row of that file.
QString readChangedSet(TempInstall& m, ExchangeFixture& fx, const QString& file,
                       const std::function<void(QByteArray& line)>& change) {
  const QString folder = fx.writePrintSet();
  const QString path = QDir(folder).filePath("PIM_" + file);
  // Only the first line is handed to `change`; the rest go back as they were. The lines are split
  // without their endings, which is why CR LF is put back between them and after the last one.
  QList<QByteArray> lines = exchange::splitLines(readFile(path));
  if (lines.isEmpty()) return "(archivo vacío)";
  change(lines[0]);
  writeFile(path, lines.join("\r\n") + "\r\n");
  exchange::SetReader reader(m.db());
  reader.prepare();
  // A set with a file missing is told by this check and never reaches read().
  if (const Refusal missing = exchange::SetReader::missingFile(folder, "PIM_")) return missing->text;
  const auto outcome = reader.read(folder, "PIM_");
  if (outcome.rejected == 0) return "(nada rechazado)";
  // The rejected rows of a file are kept in an error table of its own in the work schema, so the
  // table's name is looked up by the file's name. The lowest rowid is the first rejection stored.
  for (const exchange::ExchangeFile& f : exchange::files())
    if (f.name == file)
      return m.db().scalar("SELECT motivo FROM work." + f.errorTable + " ORDER BY rowid LIMIT 1").toString();
  return "(archivo desconocido)";
}

// Breaks one file of the day's backup and reads the folder as a restore would.
QString readChangedBackup(TempInstall& m, const std::function<void(const QString& folder)>& change) {
  const QString folder = backup::makeDayBackup(m.db(), paths::backupFolder(), kDay);
  change(folder);
  // The reader checks the folder in its constructor, so building one and dropping it is the whole
  // test.
  return messageOf([&] { backup::BackupReader reader(folder); });
}

QString exchangeFileName(const QString& table) { return exchange::file(table).name; }

// Each bad input the program meets, as a user meets it: the words it is told
// in, and every stored row left as it was.
TEST(BadInputTest, EachBadInputIsRefusedInWordsAndChangesNothingStored) {
  struct Case {
    const char* name;
    std::function<QString(TempInstall&, ExchangeFixture&)> act;
    const char* told;  // a part of what the user is told
  };
  // Makes an `act` that puts `bytes` in place of the previous database and runs the setup. The
  // database is closed and the marker removed first, so that the start is treated as one that
  // still has to convert. `bytes` is captured by value because the lambda outlives the argument it
  // came from.
  const auto previous = [](const QByteArray& bytes) {
    return [bytes](TempInstall& m, ExchangeFixture&) {
      m.closeDb();
      QFile::remove(paths::markerFile());
      writeFile(paths::previousDatabase(), bytes);
      const auto result = test::runSetup();
      if (result.outcome != FirstRunSetup::Outcome::Stopped) return QString("(siguió)");
      return result.refusal.value_or(Message()).text;
    };
  };
  // Makes an `act` that overwrites the marker while the database stays intact. The notice alone
  // would not show that the marker was rebuilt, so its rows are counted too: 2 after an empty file
  // and 2 after garbage.
  const auto marker = [](const QByteArray& bytes) {
    return [bytes](TempInstall& m, ExchangeFixture&) {
      writeFile(paths::markerFile(), bytes);
      const auto notice = applyUpgradeSteps(m.db());
      EXPECT_EQ(marker::rows(), 2);
      return notice ? notice->text : QString("(sin aviso)");
    };
  };
  // The words expected are fragments, so paths and numbers in a message may vary. In the garbage
  // marker the escape \x03 ends before the "g", which is no hexadecimal digit; a letter from a to
  // f there would become part of the escape.
  const Case cases[] = {
      {"empty previous database", previous({}), "Analiticos.mdb"},
      {"unreadable previous database", previous(QByteArray(8192, '\x5a')), "Analiticos.mdb"},
      {"empty marker", marker({}), "estaba dañado y se rehízo según la base de datos. No se perdió ningún dato."},
      {"garbage marker", marker("\x03garbage, no table at all"), "estaba dañado y se rehízo"},
      {"exchange set missing a file",
       [](TempInstall&, ExchangeFixture& fx) {
         const QString folder = fx.writePrintSet();
         QFile::remove(QDir(folder).filePath("PIM_" + exchange::file("carreras").name));
         return exchange::SetReader::missingFile(folder, "PIM_").value_or(Message()).text;
       },
       "Falta Archivo de Carreras"},
      {"exchange line with a wrong sum",
       [](TempInstall& m, ExchangeFixture& fx) {
         // One letter is swapped for another, so the line keeps its length and the sum is what
         // gives it away. The choice makes sure that the byte does change: "A" becomes "Z", and
         // "Z" becomes "Y".
         return readChangedSet(m, fx, exchangeFileName("alumnos"), [](QByteArray& l) { l[12] = l[12] == 'Z' ? 'Y' : 'Z'; });
       },
       "La suma de control es"},
      {"short exchange line",
       [](TempInstall& m, ExchangeFixture& fx) {
         return readChangedSet(m, fx, exchangeFileName("alumnos"), [](QByteArray& l) { l.chop(20); });
       },
       "La línea tiene"},
      {"exchange file in another code page",
       [](TempInstall& m, ExchangeFixture& fx) {
         // In UTF-8 a character outside ASCII takes two bytes or more where code page 1252 takes
         // one, as "Ñ" goes from D1 to C3 91. The line grows and is refused for its length. This
         // needs a first line with such a character; plain ASCII would come out unchanged.
         return readChangedSet(m, fx, exchangeFileName("alumnos"),
                               [](QByteArray& l) { l = cp1252::decode(l).toUtf8(); });
       },
       "La línea tiene"},
      {"exchange date that is no date",
       [](TempInstall& m, ExchangeFixture& fx) {
         // The birth date (yyyymmdd at 126) becomes the 31st of February.
         return readChangedSet(m, fx, exchangeFileName("alumnos"), [](QByteArray& l) { l.replace(126, 8, "20010231"); });
       },
       "no es una fecha"},
      {"exchange number that is no number",
       [](TempInstall& m, ExchangeFixture& fx) {
         return readChangedSet(m, fx, exchangeFileName("analitico"), [](QByteArray& l) {
           const qsizetype at = l.indexOf("2020");  // the year the subject was passed
           // Four bytes replace four, so the fields after it keep their positions and the length
           // still holds. Nothing here recomputes the line's sum, yet the reason expected is the
           // one about the number. If "2020" is not found the line stays as it was and the case
           // fails on its words.
           if (at >= 0) l.replace(at, 4, "20X0");
         });
       },
       "no es un número"},
      {"backup missing a file",
       [](TempInstall& m, ExchangeFixture&) {
         return readChangedBackup(m, [](const QString& folder) { QFile::remove(QDir(folder).filePath("ALUMNOS.dbf")); });
       },
       "Falta el archivo ALUMNOS.dbf"},
      {"damaged backup file",
       [](TempInstall& m, ExchangeFixture&) {
         return readChangedBackup(m, [](const QString& folder) {
           const QString path = QDir(folder).filePath("ALUMNOS.dbf");
           // The argument is read in full before writeFile() truncates the same path, so the first
           // 40 bytes survive.
           writeFile(path, readFile(path).left(40));
         });
       },
       "El archivo ALUMNOS.dbf de la carpeta"},
      {"foreign backup file",
       [](TempInstall& m, ExchangeFixture&) {
         return readChangedBackup(m, [](const QString& folder) {
           const QString path = QDir(folder).filePath("ALUMNOS.dbf");
           // The file put here is a well-formed DBF from the same backup, so it can be read; what
           // betrays it is that it lacks a key field of the students' table.
           writeFile(path, readFile(QDir(folder).filePath("TIPODOC.dbf")));
         });
       },
       "no tiene el campo TIPODOC, que identifica sus filas"},
      {"text too long for its field",
       [](TempInstall& m, ExchangeFixture&) {
         return messageOf([&] { m.insert("tipodoc", {{"cue", "1234567"}, {"anexo", "01"}, {"codigo", 9},
                                                     {"descrip", QString(300, 'A')}}); });
       },
       "no cabe en el campo tipodoc.descrip"},
      {"text the field's code page cannot hold",
       [](TempInstall& m, ExchangeFixture&) {
         // Two characters are few, so it is not their number that is refused: code page 1252 has
         // no place for them.
         return messageOf([&] { m.insert("tipodoc", {{"cue", "1234567"}, {"anexo", "01"}, {"codigo", 9},
                                                     {"descrip", QString::fromUtf8("日本")}}); });
       },
       "tiene caracteres que no se pueden guardar"},
      {"number too wide",
       [](TempInstall& m, ExchangeFixture&) {
         return messageOf([&] { m.insert("tipodoc", {{"cue", "1234567"}, {"anexo", "01"}, {"codigo", 1e12},
                                                     {"descrip", "X"}}); });
       },
       "no cabe en el campo tipodoc.codigo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall m;
    ExchangeFixture fx(m);
    // Taken after the fixture has filled the tables and before the case acts, so that the
    // fixture's own rows are part of what must survive.
    const QStringList before = dumpAll(m.db());
    const QString told = c.act(m, fx);
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
    // Closing first makes the second dump come from a newly opened database, that is, from what is
    // in the file and not from what a connection still held. It also covers the cases that closed
    // the database or ran the setup on it.
    m.closeDb();
    EXPECT_EQ(dumpAll(m.db()), before);
  }
}

// An install folder that cannot be made (a file stands where it should be, or
// it lies where nothing can be written even by root) stops the first start
// with a message that names it.
TEST(BadInputTest, AnInstallFolderThatCannotBeWrittenStopsTheFirstStart) {
  for (const char* where : {"file", "/proc"}) {
    SCOPED_TRACE(where);
    TempInstall m;
    QString programFiles;
    if (QString(where) == "file") {
      programFiles = m.root() + "/pf";
      // QFile creates no folders, so "pf" must already exist under the install's root. The file
      // takes the very name the install folder needs.
      writeFile(programFiles + "/Caldrimo", "no es una carpeta");
    } else {
      programFiles = "/proc/caldrimo-no-existe";
    }
    // The install folder is derived from this variable, so it must be set before the setup runs
    // and before installFolder() is asked for below.
    qputenv("ProgramFiles", programFiles.toUtf8());
    QString told;
    // The setup may refuse by its result or by throwing; either will do, as long as the words name
    // the folder.
    try {
      const auto result = test::runSetup();
      EXPECT_NE(result.outcome, FirstRunSetup::Outcome::Done);
      told = result.refusal.value_or(Message()).text;
    } catch (const Error& e) {
      told = e.message();
    }
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(paths::installFolder()))) << told.toStdString();
    if (QString(where) == "file") {
      // The file in the way belongs to the user and must not be replaced or emptied to make room
      // for the folder.
      EXPECT_EQ(readFile(programFiles + "/Caldrimo"), "no es una carpeta");
    }
  }
}

// Blanks and accents in the install folder and the desktop: the first start
// converts (its workbooks on the desktop), and the backup and the export are
// written there and read back.
TEST(BadInputTest, BlanksAndAccentsInTheInstallFolderAndTheDesktopWork) {
  // Moves the program folder and the home of the process to names with blanks and accents. It has
  // to run before anything is written, or files would land in the former places. The desktop is
  // created here, while the program folder is left for the program to make.
  const auto placeIn = [](TempInstall& m) {
    const QString programFiles = m.root() + QString::fromUtf8("/Archivos de programa/Año ñandú");
    const QString home = m.root() + QString::fromUtf8("/home/José Pérez");
    QDir().mkpath(home + "/Escritorio");
    qputenv("ProgramFiles", programFiles.toUtf8());
    qputenv("HOME", home.toUtf8());
    return std::pair{programFiles, home + "/Escritorio"};
  };
  {
    // The block ends this install before the next one is made, so the converted database and the
    // fixture's database never share a place.
    TempInstall m;
    const auto [programFiles, desktop] = placeIn(m);
    test::putPreviousDatabase("with-errors.mdb");
    ASSERT_EQ(test::runSetup().outcome, FirstRunSetup::Outcome::Done) << m.messages.texts().join("\n").toStdString();
    EXPECT_TRUE(paths::installFolder().startsWith(programFiles));
    EXPECT_GT(m.db().count("alumnos"), 0);
    EXPECT_FALSE(QDir(desktop).entryList({"ERRORES_*.xls"}, QDir::Files).isEmpty());
  }
  TempInstall m;
  const auto [programFiles, desktop] = placeIn(m);
  ExchangeFixture fx(m);
  const QString backup = backup::makeDayBackup(m.db(), paths::backupFolder(), kDay);
  // The paths returned may use native separators while programFiles is built with "/", so they are
  // converted before the prefixes are compared.
  EXPECT_TRUE(QDir::fromNativeSeparators(backup).startsWith(programFiles));
  EXPECT_NO_THROW(backup::BackupReader reader(backup));
  const QString set = fx.writePrintSet();
  EXPECT_TRUE(QDir::fromNativeSeparators(set).startsWith(programFiles));
  exchange::SetReader reader(m.db());
  reader.prepare();
  EXPECT_EQ(exchange::SetReader::missingFile(set, "PIM_"), std::nullopt);
  EXPECT_TRUE(reader.read(set, "PIM_").accepted());
}

// Runs `op` on the install's database in a forked copy of this program whose
// files may not grow past 64 KiB, as on a disk that fills: its exit code (1
// for a cal::Error told as a write failure, 3 for another, 0 for none) and
// what the error said.
std::pair<int, QString> underFileSizeLimit(const std::function<void(Database&)>& op) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-1, "<no pipe>"};
  // A process cannot raise its hard limit again without privilege, and the limit would hit the
  // test's own files too. In a child it ends with the child.
  const pid_t child = fork();
  if (child < 0) return {-1, "<no fork>"};
  if (child == 0) {
    close(pipeFds[0]);
    // By default SIGXFSZ kills the process at the first write past the limit. Ignored, it lets
    // write() fail with EFBIG, which the program can then report as an ordinary error.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    QByteArray told;
    try {
      // The child opens a connection of its own, since an SQLite connection must not be carried
      // across a fork. It lies inside the try so that it is closed, and a failure to open is told,
      // before the message is sent.
      Database db(paths::databaseFile(), paths::workingDatabase());
      op(db);
      told = "(sin error)";
    } catch (const Error& e) {
      told = e.message().toUtf8();
      code = e.isWriteFailure() ? 1 : 3;
    } catch (...) {
      // Code 2 stands for an exception that is no cal::Error; its message is left empty.
      code = 2;
    }
    [[maybe_unused]] ssize_t n = write(pipeFds[1], told.constData(), size_t(told.size()));
    // _exit() skips the exit handlers and the destructors of objects copied from the parent, which
    // could otherwise flush buffers twice or clean up what the parent still uses.
    _exit(code);
  }
  // The parent must drop its writing end, or read() would wait forever for an end of file that
  // cannot come while that end is open.
  close(pipeFds[1]);
  QByteArray told;
  char buffer[4096];
  // The pipe is emptied before the wait, so a message larger than the pipe's buffer cannot leave
  // the child blocked on writing and the parent blocked on waiting.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return {-1, "<no child>"};
  if (!WIFEXITED(status)) return {-1, QString("<ended by signal %1>").arg(WTERMSIG(status))};
  return {WEXITSTATUS(status), QString::fromUtf8(told)};
}

// The words for EFBIG, the error that a file size limit gives, and not those for a disk without
// space.
constexpr char kTooLarge[] = "el archivo supera el tamaño que el sistema permite.";

// A full disk, as a file size limit in a child process: the backup and the
// export fail with their message, leave no file cut short under its final
// name, and an earlier backup or set stays whole.
TEST(BadInputTest, AFullDiskDuringABackupOrAnExportLosesNothing) {
  struct Case {
    const char* name;
    std::function<QString(TempInstall&, ExchangeFixture&)> earlier;  // the folder written before, whole
    std::function<void(Database&)> op;
    const char* told;
  };
  const Case cases[] = {
      {"backup",
       [](TempInstall& m, ExchangeFixture&) { return backup::makeDayBackup(m.db(), paths::backupFolder(), kDay); },
       [](Database& db) { backup::makeDayBackup(db, paths::backupFolder(), kDay); }, kTooLarge},
      {"export", [](TempInstall&, ExchangeFixture& fx) { return fx.writePrintSet(); },
       [](Database& db) {
         exchange::ExportList list(db);
         exchange::SetWriter(db, exchange::SetKind::forPrinting())
             .write(ExchangeFixture::kCue, ExchangeFixture::kAnexo,
                    list.forPrintingKeys(ExchangeFixture::kCue, ExchangeFixture::kAnexo));
       },
       kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall m;
    ExchangeFixture fx(m);
    // Enough students that their file outgrows the limit.
    {
      Database::Transaction tx(m.db());
      // Pads the counter to six digits after a 9, so i = 7 gives "9000007". The 400 numbers are
      // distinct and have the same width.
      for (int i = 0; i < 400; ++i) fx.student(QString("9%1").arg(i, 6, 10, QChar('0')), 1, "APELLIDO", "NOMBRE");
      tx.commit();
    }
    const QString earlier = c.earlier(m, fx);
    QHash<QString, QByteArray> earlierFiles;
    for (QDirIterator it(earlier, QDir::Files); it.hasNext();) {
      const QString p = it.next();
      earlierFiles.insert(QFileInfo(p).fileName(), readFile(p));
    }
    const QStringList before = dumpAll(m.db());
    // Closed before the fork, so that the parent holds no connection or lock while the child works
    // on the same file.
    m.closeDb();

    const auto [code, told] = underFileSizeLimit(c.op);
    EXPECT_EQ(code, 1) << told.toStdString();
    EXPECT_TRUE(told.startsWith("No se puede escribir el archivo ")) << told.toStdString();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();

    EXPECT_EQ(dumpAll(m.db()), before);
    // The earlier folder, wherever it now is, is whole.
    QString found;
    // The failed operation may have moved the earlier folder aside, so the search goes through the
    // folders next to it and compares contents, not names. A file missing from a folder reads as
    // empty and so does not match one that had bytes.
    for (QDirIterator it(QFileInfo(earlier).path(), QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
      const QString dir = it.next();
      bool whole = true;
      for (auto f = earlierFiles.constBegin(); f != earlierFiles.constEnd(); ++f)
        whole = whole && readFile(QDir(dir).filePath(f.key())) == f.value();
      if (whole) found = dir;
    }
    EXPECT_FALSE(found.isEmpty()) << "the earlier folder is lost";
  }
}

// The same limit on the Excel export, a merge and a restore: each tells the
// file or the database it could not write and why, in words and without the
// statement, and the stored tables stay as they were.
TEST(BadInputTest, AFullDiskDuringAMergeARestoreOrAnExcelExportIsToldAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<QString(TempInstall&, ExchangeFixture&)> prepare;  // the folder the operation reads
    std::function<void(Database&, const QString&)> op;
    std::function<QString()> named;  // the file the message names
  };
  // `named` is a function because this table is built before any TempInstall exists: paths worked
  // out here would belong to another place. It is called inside the loop, once the install is set.
  const Case cases[] = {
      {"excel", [](TempInstall&, ExchangeFixture&) { return QString(); },
       [](Database& db, const QString&) {
         exchange::ExcelExport(db, ExchangeFixture::kCue, ExchangeFixture::kAnexo)
             .write(QDir(paths::desktopFolder()).filePath("Alumnos.xls"),
                    QDir(paths::desktopFolder()).filePath("Analiticos.xls"));
       },
       [] { return QDir::toNativeSeparators(QDir(paths::desktopFolder()).filePath("Alumnos.xls")); }},
      {"merge", [](TempInstall&, ExchangeFixture& fx) { return fx.writePrintSet(); },
       [](Database& db, const QString& set) {
         exchange::SetReader reader(db);
         reader.prepare();
         // This text does not begin with "No se puede ", so a set that is refused cannot pass for
         // the write failure the test waits for.
         if (!reader.read(set, "PIM_").accepted()) throw Error("(no aceptado)");
         QList<qint64> ticked;
         // Ticks every student read from the set, so that the merge has the most to write.
         for (const QVariantList& r : db.rows("SELECT rowid FROM work.walum")) ticked.append(r[0].toLongLong());
         exchange::SetMerge(db).merge(ticked);
       },
       [] { return QString("No se puede escribir la base de datos "); }},
      {"restore",
       [](TempInstall& m, ExchangeFixture&) { return backup::makeDayBackup(m.db(), paths::backupFolder(), kDay); },
       [](Database& db, const QString& folder) {
         backup::BackupReader reader(folder);
         // The restore is dated the day after the backup it reads, and is given the backup folder
         // to write in. The message is expected to name that folder.
         backup::TableRestore(db, reader).run(paths::backupFolder(), QDateTime(kDay.addDays(1), QTime(9, 0)));
       },
       [] { return QDir::toNativeSeparators(paths::backupFolder()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall m;
    ExchangeFixture fx(m);
    {
      Database::Transaction tx(m.db());
      for (int i = 0; i < 400; ++i) fx.student(QString("9%1").arg(i, 6, 10, QChar('0')), 1, "APELLIDO", "NOMBRE");
      tx.commit();
    }
    const QString folder = c.prepare(m, fx);
    const QStringList before = dumpAll(m.db());
    m.closeDb();

    // Capturing by reference works across the fork, because the child runs on a copy of this
    // memory.
    const auto [code, told] = underFileSizeLimit([&](Database& db) { c.op(db, folder); });
    EXPECT_EQ(code, 1) << told.toStdString();
    EXPECT_TRUE(told.startsWith("No se puede ")) << told.toStdString();
    EXPECT_TRUE(told.contains(c.named())) << told.toStdString();
    EXPECT_TRUE(told.endsWith(kTooLarge)) << told.toStdString();
    // Neither pieces of a statement nor SQLite's own English wording may reach the user.
    for (const char* sql : {"SELECT", "INSERT", "COMMIT", "DELETE", " FROM ", "disk"})
      EXPECT_FALSE(told.contains(sql)) << told.toStdString();
    EXPECT_EQ(dumpAll(m.db()), before);
  }
}

// A database that takes no write (as on a read-only folder): confirming the
// principal establishment or storing the margins says which file and why, in
// words, as a write failure rather than a fault, and changes nothing.
TEST(BadInputTest, AStoreThatTakesNoWriteIsToldInWordsAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(Database&)> op;
  };
  const Case cases[] = {
      {"principal establishment",
       [](Database& db) { principal::accept(db, ExchangeFixture::kCue, ExchangeFixture::kAnexo); }},
      {"margins",
       [](Database& db) {
         // setTop() changes this object alone; the database is first written to by store(), which
         // is where the refusal must come from.
         PrintMargins margins = PrintMargins::current(db);
         margins.setTop(1, 2.5);
         PrintMargins::store(db, margins);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempInstall m;
    ExchangeFixture fx(m);
    const QStringList before = dumpAll(m.db());
    // Makes SQLite refuse writes on this connection. File permissions would not do, since root can
    // write in spite of them.
    m.db().exec("PRAGMA query_only = 1");
    try {
      c.op(m.db());
      ADD_FAILURE() << "the write was taken";
    } catch (const Error& e) {
      EXPECT_TRUE(e.isWriteFailure()) << e.message().toStdString();
      EXPECT_EQ(e.message(), "No se puede escribir la base de datos " + QDir::toNativeSeparators(paths::databaseFile()) +
                                 ": el archivo o su carpeta no permiten escribir.");
    }
    // Lifted on the same connection that ran the operation, before the tables are compared and the
    // install is taken down.
    m.db().exec("PRAGMA query_only = 0");
    EXPECT_EQ(dumpAll(m.db()), before);
  }
}

}  // namespace
