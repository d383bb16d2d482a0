/*
 * Measures whole process starts: a step launches the program or a bare window, waits for its
 * "ready" line and kills it afterwards, outside the timing. The folders the program runs on lie in
 * a temporary directory and are prepared in the beforeOurs hooks. One QProcess and one peak figure
 * are shared by the steps, so a process must be stopped before the next starts, and the
 * StartupSteps object must outlive its steps.
 */
#include "benchmark/StartupSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "benchmark/PeakMemory.h"

namespace cal::bench {
namespace {

// The start-up window's pause on an installation that has run before.
constexpr int kPauseMs = 1200;
// Two minutes, applied to each single wait and not to a start as a whole.
constexpr int kWaitMs = 120000;

// Copies files by their path relative to the source, so from/a/b.db lands in to/a/b.db. Hidden
// files are included, empty folders are not recreated, and a target that already exists makes it
// throw.
void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
    // QFile::copy does not create missing folders.
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(file, target)) throw std::runtime_error("cannot copy " + file.toStdString());
  }
}

}  // namespace

struct StartupSteps::Shared {
  QString programFiles, emptyProgramFiles;
  QTemporaryDir scratch;
  QString bin = QCoreApplication::applicationDirPath();
  QProcess process;
  double peak = 0;

  // Starts `program` and waits for its "ready" line; the caller ends it.
  void start(const QString& program, const QStringList& args, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ProgramFiles", folder);
    env.insert("CALDRIMO_READY", "1");
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted(kWaitMs)) throw std::runtime_error("cannot start " + program.toStdString());
    // Output can arrive in pieces, so it waits until a whole line is there. A process that ends or
    // stays silent too long makes the wait fail and throws.
    while (!process.canReadLine())
      if (!process.waitForReadyRead(kWaitMs))
        throw std::runtime_error(program.toStdString() + " never said it was ready");
    if (process.readLine().trimmed() != "ready") throw std::runtime_error(program.toStdString() + " said otherwise");
    // Read while the process still lives, since stop() ends it before the step's figures are
    // collected.
    peak = std::max(peak, PeakMemory::ofProcess(process.processId()));
  }
  // Waiting after the kill frees the QProcess for another start and lets the program's files go
  // before its folder is wiped.
  void stop() {
    process.kill();
    process.waitForFinished(kWaitMs);
  }
  Step::Run program(const QString& folder) {
    return [this, folder](int) { start(QDir(bin).filePath("../src/caldrimo"), {}, folder); };
  }
  Step::Run bare(int pauseMs) {
    return [this, pauseMs](int) { start(QDir(bin).filePath("caldrimo-bare-window"), {QString::number(pauseMs)}, ""); };
  }
  // Gives the start-up steps their common settings: no time aim, a ratio of at most 1.5 and no
  // more than 5 timed runs. A caller that replaces beforeOurs must reset the peak itself.
  Step step(const QString& name, Step::Run ours, Step::Run plain) {
    Step s{name, std::move(ours), std::move(plain)};
    s.afterOurs = s.afterPlain = [this](int) { stop(); };
    s.aimMs = 0;
    s.aimRatio = 1.5;
    s.runs = 5;
    s.beforeOurs = [this](int) { peak = 0; };
    s.peakMegabytes = [this] { return peak; };
    return s;
  }
};

StartupSteps::StartupSteps(const QString& programFiles, const QString& emptyProgramFiles)
    : s_(std::make_unique<Shared>()) {
  s_->programFiles = programFiles;
  s_->emptyProgramFiles = emptyProgramFiles;
}

StartupSteps::~StartupSteps() = default;

QList<Step> StartupSteps::steps() {
  Shared& s = *s_;
  const QString fresh = QDir(s.scratch.path()).filePath("fresh");
  const QString empty = QDir(s.scratch.path()).filePath("empty");
  const QString measured = QDir(s.scratch.path()).filePath("measured");
  QList<Step> out;
  Step first = s.step("start-up, first start (builds the database)", s.program(fresh), s.bare(0));
  first.beforeOurs = [&s, fresh](int) {
    s.peak = 0;
    // Wiping the folder in each round makes each start a first one, with the database still to be
    // built.
    QDir(fresh).removeRecursively();
    QDir().mkpath(fresh);
  };
  out.append(first);
  // The copies are made before a step's first start, so that a run leaving the step out copies nothing.
  auto copied = [&s](const QString& from, const QString& to) {
    return [&s, from, to](int) {
      s.peak = 0;
      // The copy is made in the warm-up round; later rounds find the folder and start on what the
      // previous ones left in it.
      if (!QFileInfo::exists(to)) copyTree(QDir(from).filePath("Caldrimo"), QDir(to).filePath("Caldrimo"));
    };
  };
  if (!s.emptyProgramFiles.isEmpty()) {
    Step none = s.step(QString("start-up, no transcripts (%1 ms pause)").arg(kPauseMs), s.program(empty),
                       s.bare(kPauseMs));
    none.beforeOurs = copied(s.emptyProgramFiles, empty);
    out.append(none);
  }
  Step large = s.step(QString("start-up, this installation (%1 ms pause)").arg(kPauseMs), s.program(measured),
                      s.bare(kPauseMs));
  large.beforeOurs = copied(s.programFiles, measured);
  out.append(large);
  return out;
}

}  // namespace cal::bench
