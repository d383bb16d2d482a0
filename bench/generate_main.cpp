// caldrimo-generate: writes a large, consistent installation for trying the
// program and for the benchmark.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "generator/InstallGenerator.h"
#include "platform/Error.h"
#include "platform/Paths.h"

// Returns 0 when the installation is written and 1 when the generator throws cal::Error; wrong
// arguments end with 2 through showHelp.
int main(int argc, char** argv) {
  // Stamps are stored as wall-clock texts: one fixed zone writes the same
  // texts on every machine, and spares a look-up of the zone per stamp.
  qputenv("TZ", "UTC");
  QCoreApplication app(argc, argv);
  QCommandLineParser cli;
  cli.setApplicationDescription(
      "Writes a generated installation into FOLDER/Caldrimo; run the program with ProgramFiles=FOLDER to open it.");
  cli.addHelpOption();
  // The option defaults come from the same struct the generator takes, so the help text shows the
  // values really used.
  const cal::bench::InstallSize defaults;
  QCommandLineOption transcripts("transcripts", "Transcripts to write (about 40 grade lines each).", "n",
                                 QString::number(defaults.transcripts));
  QCommandLineOption establishments("establishments", "Establishments; the first is the principal one.", "n",
                                    QString::number(defaults.establishments));
  QCommandLineOption seed("seed", "Seed of the generated rows.", "n", QString::number(defaults.seed));
  cli.addOptions({transcripts, establishments, seed});
  cli.addPositionalArgument("FOLDER", "The folder that ProgramFiles will name.");
  cli.process(app);
  // showHelp ends the process, so the code below can count on exactly one folder.
  if (cli.positionalArguments().size() != 1) cli.showHelp(2);

  cal::bench::InstallSize size;
  bool ok1, ok2, ok3;
  size.transcripts = cli.value(transcripts).toInt(&ok1);
  size.establishments = cli.value(establishments).toInt(&ok2);
  size.seed = cli.value(seed).toULongLong(&ok3);
  // A value that is not wholly a number, such as "10k", is refused here before any folder is made.
  if (!ok1 || !ok2 || !ok3) cli.showHelp(2);

  const QString folder = QDir(cli.positionalArguments().first()).absolutePath();
  QDir().mkpath(folder);
  // Set before the generator runs, so that this process works under the same ProgramFiles value
  // the program is later started with. The path is absolute, so it does not hang on the current
  // directory.
  qputenv("ProgramFiles", folder.toUtf8());
  try {
    QElapsedTimer clock;
    clock.start();
    const cal::bench::GeneratedCounts c = cal::bench::InstallGenerator(size).run();
    // The folder stands alone on the first line of the output, with the counts on the next.
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(cal::paths::installFolder())));
    std::printf("establishments %lld, programs %lld, subjects %lld, transcripts %lld, grade lines %lld, "
                "printing records %lld in %.1f s\n",
                c.establishments, c.programs, c.subjects, c.transcripts, c.gradeLines, c.printings,
                clock.elapsed() / 1000.0);
  } catch (const cal::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
