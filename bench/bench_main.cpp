// caldrimo-bench: times the interactive steps on a generated installation
// beside the same rows read or written by plain SQLite calls.
#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>

#include "benchmark/BackupSteps.h"
#include "benchmark/BenchInstall.h"
#include "benchmark/BenchMessages.h"
#include "benchmark/EditorSteps.h"
#include "benchmark/ExchangeSteps.h"
#include "benchmark/ListSteps.h"
#include "benchmark/ListingSteps.h"
#include "benchmark/PrintingSteps.h"
#include "benchmark/ResultCsv.h"
#include "benchmark/ScreenSteps.h"
#include "benchmark/SearchSteps.h"
#include "benchmark/StartupSteps.h"
#include "benchmark/StepRunner.h"
#include "platform/Error.h"

namespace {

// The offscreen platform reports each window feature it lacks; those lines
// would bury the figures.
void quietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Matching is by the start of the text and ignores the type, so a warning with one of these
  // openings is dropped too.
  if (text.startsWith("This plugin does not support") || text.startsWith("QStandardPaths:")) return;
  // Goes to stderr, which keeps the messages apart from the figures that main writes to stdout.
  std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(text));
}

}  // namespace

// Exits with 0 after a run or a listing, 1 when an exception ends the work and 2 on bad arguments.
int main(int argc, char** argv) {
  // Installed before QApplication exists, because loading the platform plugin can already produce
  // messages.
  qInstallMessageHandler(quietOffscreen);
  // The screens are built and shown as in the program, without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  cal::bench::BenchMessages messages;
  // Has to be a BenchMessages: the backup steps cast the registered service back to that type to
  // set the folder it answers with.
  cal::setMessageService(&messages);
  QCommandLineParser cli;
  cli.setApplicationDescription("Times each interactive step on a copy of the installation in FOLDER/Caldrimo.");
  cli.addHelpOption();
  QCommandLineOption runs("runs", "Timed runs of each step (after one warm-up run).", "n", "15");
  QCommandLineOption only("step", "Only the steps whose name contains this text.", "text");
  QCommandLineOption csv("csv", "Also append the figures to this CSV file.", "file");
  QCommandLineOption list("list", "Print the steps' names and run none.");
  QCommandLineOption empty("empty", "A folder holding an installation without transcripts, to time start-up on.",
                           "folder");
  cli.addOptions({runs, only, csv, list, empty});
  cli.addPositionalArgument("FOLDER", "The folder holding the generated Caldrimo folder.");
  cli.process(app);
  bool ok = false;
  const int n = cli.value(runs).toInt(&ok);
  // showHelp ends the process, so n is at least 1 from here on. "--runs abc" fails on ok, "--runs
  // 0" on n < 1.
  if (cli.positionalArguments().size() != 1 || !ok || n < 1) cli.showHelp(2);

  QTextStream out(stdout);
  try {
    // Built even for --list, so listing the names also needs a folder with a usable installation.
    cal::bench::BenchInstall install(cli.positionalArguments().first());
    out << QString("installation: %1 transcripts, %2 grade lines; %3 runs of each step\n")
               .arg(install.db().count("alumnos"))
               .arg(install.db().count("analitico"))
               .arg(n);
    // Each subsystem adds its own table of named steps here.
    using cal::bench::StepTable;
    const QString programFiles = cli.positionalArguments().first(), emptyFolder = cli.value(empty);
    // The makers hold references to install and the two folder strings, so they may only be called
    // while this block is alive.
    const QList<StepTable::Maker> tables = {
        [&] { return StepTable::made<cal::bench::EditorSteps>(install); },
        [&] { return StepTable::made<cal::bench::ScreenSteps>(install); },
        [&] { return StepTable::made<cal::bench::SearchSteps>(install); },
        [&] { return StepTable::made<cal::bench::ListingSteps>(install); },
        [&] { return StepTable::made<cal::bench::ListSteps>(install); },
        [&] { return StepTable::made<cal::bench::ExchangeSteps>(install); },
        [&] { return StepTable::made<cal::bench::PrintingSteps>(install); },
        [&] { return StepTable::made<cal::bench::StartupSteps>(programFiles, emptyFolder); },
        [&] { return StepTable::made<cal::bench::BackupSteps>(install); },
    };
    // The match is case-sensitive and can pick several steps: "restore" selects both "restore into
    // an empty installation" and "load a backup folder into the restore screen", while "excel"
    // misses "Excel export of the principal establishment".
    const auto wanted = [&](const cal::bench::Step& s) { return !cli.isSet(only) || s.name.contains(cli.value(only)); };
    if (cli.isSet(list)) {
      for (const QString& name : cal::bench::StepRunner::names(tables, wanted)) out << name << '\n';
      return 0;
    }
    const auto results = cal::bench::StepRunner(out, n).run(tables, wanted);
    // Reached only when the whole run succeeds; a step that throws leaves the CSV file without any
    // figures from this run.
    if (cli.isSet(csv)) cal::bench::ResultCsv::append(cli.value(csv), install.db().count("alumnos"), results);
  } catch (const cal::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  } catch (const std::exception& e) {
    // Failed checks inside the steps arrive here as std::runtime_error, for example when a restore
    // stored no grade line.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
