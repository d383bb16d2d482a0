/*
 * Checks that a write path cut short at any tried moment leaves the installation usable. For each
 * path, SetUp prepares an installation and runs the path once uninterrupted, keeping in `ref` the
 * fingerprints before and after, the statement count and the run time. The test turns these into
 * kills, runs them in batches of children on machines made from the same root, and passes each
 * ended child to `check`. There the store must match one of the two fingerprints.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <iostream>

#include "crash/Child.h"
#include "crash/CrashPaths.h"
#include "crash/Machine.h"
#include "crash/ProgramStart.h"
#include "crash/StoreFingerprint.h"
#include "crash/WholeFiles.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/KillSwitch.h"
#include "support/ScriptedMessages.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

// The child's side: this test program started again by the harness, on the
// machine its environment names, running one write path to its end unless
// the store's kill switch ends it first.
TEST(CrashChild, DISABLED_RunsOnePath) {
  const CrashPath* path = crashPath(qEnvironmentVariable("CALDRIMO_CRASH_PATH"));
  ASSERT_NE(path, nullptr);
  ScriptedMessages messages;
  StartedProgram program;
  // A first start has no `run`: constructing `program` above was already the whole operation.
  if (path->run) path->run(*program.db);
  // Printed last, so a child that was killed or threw earlier never shows the line. The reference
  // run takes its statement count from this number.
  std::cout << kCompleted << killswitch::statementsStarted() << std::endl;
}

// A sanitized build runs each child several times slower: fewer kills there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// An unset variable or one that isn't a number gives `fallback`; a plain 0 counts as a setting.
long long setting(const char* name, long long fallback) {
  bool ok = false;
  const long long v = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? v : fallback;
}

// Every statement while a path is short; over `most` statements, a stride
// that keeps the first and the last few, where a write begins and commits.
QList<long long> killPoints(long long statements, long long most) {
  QList<long long> out;
  if (statements <= most) {
    for (long long k = 1; k <= statements; ++k) out.append(k);
    return out;
  }
  QSet<long long> chosen;
  // Rounded up, so the stride alone gives at most `most` points. With 1000 statements and `most`
  // 300 it is 1299 / 300 = 4: 250 points from 1 to 997. The two loops below add 2 to 4 and five
  // more near the end, 258 in all; the set drops the repeats.
  const long long stride = (statements + most - 1) / most;
  for (long long k = 1; k <= statements; k += stride) chosen.insert(k);
  for (long long k = 1; k <= 5; ++k) chosen.insert(k);
  for (long long k = statements - 5; k <= statements; ++k) chosen.insert(k);
  out = chosen.values();
  std::sort(out.begin(), out.end());
  return out;
}

// The installation a path starts from, and the stored tables before and
// after one uninterrupted run.
struct Reference {
  TempInstall machine;
  QString before, after;
  long long statements = 0;
  qint64 runMs = 0;
  QStringList backups;
};

// Fingerprints the store as a started program sees it, including whatever the start itself
// changes. `on` is declared first so that it outlives `program`, which closes while the machine is
// still in force.
QString fingerprintOn(const Machine& m) {
  OnMachine on(m);
  ScriptedMessages messages;
  StartedProgram program;
  return storeFingerprint(*program.db);
}

class CrashHarness : public ::testing::TestWithParam<CrashPath> {
 protected:
  void SetUp() override {
    const CrashPath& path = GetParam();
    path.prepare(ref.machine);
    // Closed before any program is started from this root.
    ref.machine.closeDb();
    ref.backups = backupFolders(paths::backupFolder());
    // Not taken for a first start, because starting the program to read the store would already
    // carry out the operation.
    if (!path.firstStart) ref.before = fingerprintOn(Machine(ref.machine.root()));
    Machine once(ref.machine.root());
    QElapsedTimer clock;
    clock.start();
    // This kill order stops nothing, so the child runs to its end and only counts statements. The
    // time measured includes launching the process, and becomes the upper limit of the random
    // delays.
    const ChildEnd end = runChildren(path.name, {&once}, {Kill{0, -1, {}}}).first();
    ref.runMs = clock.elapsed();
    ASSERT_TRUE(end.completed) << end.output.toStdString();
    ref.statements = end.statements;
    ref.after = fingerprintOn(once);
    if (path.writesStore) {
      // With equal fingerprints `check` could not tell a write that landed from one that was lost.
      ASSERT_NE(ref.before, ref.after) << "the path changes nothing stored";
    }
  }

  // After a kill: the next start, the store whole, the operation whole or
  // absent, the files whole, and the operation run once more. Empty when all
  // hold, else what failed.
  QString check(const Machine& m, const ChildEnd& end) {
    const CrashPath& path = GetParam();
    // Looked at before the program starts again, so that the files are judged as the kill left
    // them.
    const QStringList torn = brokenFiles(m.root());
    if (!torn.isEmpty()) return "a file was left half written: " + torn.join("; ");
    OnMachine on(m);
    ScriptedMessages messages;
    try {
      StartedProgram program;
      // The start puts right a backup folder that a kill left aside.
      for (const QString& b : std::as_const(ref.backups))
        if (!QFileInfo::exists(QDir(paths::backupFolder()).filePath(b))) return "the backup " + b + " is gone";
      Database& db = *program.db;
      const QString integrity = db.scalar("PRAGMA integrity_check").toString();
      if (integrity != "ok") return "integrity_check: " + integrity;
      const QString state = storeFingerprint(db);
      // Anything between the two states is a partial write. A killed child may leave either one,
      // but a child that reported completion must have left the second.
      const bool wasBefore = state == ref.before, wasAfter = state == ref.after;
      if (!wasBefore && !wasAfter)
        return path.firstStart ? "the next start did not make the installation whole"
                               : "the stored tables hold part of the operation";
      if (end.completed && !wasAfter) return "the child completed but its write is missing";
      // A write that landed is not always one to make again (its key moved).
      if (path.run && (wasBefore || path.repeatable)) {
        // Shows that the interrupted store still accepts the operation. "cambio-de-clave" is not
        // repeatable: once "600" has become "601", only a store still in the earlier state can run
        // it again. An exception from here is caught below and reported as a failure.
        path.run(db);
        const QString again = storeFingerprint(db);
        if (again != ref.after) return "the next run did not write the operation whole";
        if (db.scalar("PRAGMA integrity_check").toString() != "ok") return "the next run damaged the store";
      }
    } catch (const Error& e) {
      return "the next start or run failed: " + e.message();
    } catch (const std::exception& e) {
      return QString("the next start or run failed: ") + e.what();
    }
    const QStringList tornAfter = brokenFiles(m.root());
    if (!tornAfter.isEmpty()) return "the next run left a file half written: " + tornAfter.join("; ");
    return {};
  }

  // Filled by SetUp, then only read: the batches and `check` both measure against it.
  Reference ref;
};

TEST_P(CrashHarness, AKillAnywhereLosesNothingAndLeavesNoFileHalfWritten) {
  const CrashPath& path = GetParam();
  const bool everyPoint = setting("CALDRIMO_CRASH_EVERY", 0) != 0;
  // With CALDRIMO_CRASH_EVERY set, the limit equals the statement count, so `killPoints` returns
  // every statement.
  const QList<long long> points = killPoints(ref.statements, everyPoint ? ref.statements : setting("CALDRIMO_CRASH_MOST", kSanitized ? 25 : 300));
  const int randomKills = int(setting("CALDRIMO_CRASH_RANDOM", everyPoint ? 100 : kSanitized ? 3 : 10));
  // The seed is printed with failures and in the summary, so it can be given back through
  // CALDRIMO_CRASH_SEED. The delays also depend on `ref.runMs`, which is measured anew on each
  // run.
  const quint32 seed = quint32(setting("CALDRIMO_CRASH_SEED", QRandomGenerator::global()->generate() % 100000));
  QRandomGenerator random(seed);
  const int parallel = int(setting("CALDRIMO_CRASH_PARALLEL", 4));

  QList<Kill> kills;
  for (long long k : points) kills.append(Kill{k, -1, {}});
  // The bound is exclusive, hence the + 1: a run of 800 ms gives delays from 0 to 800.
  for (int i = 0; i < randomKills; ++i) kills.append(Kill{0, int(random.bounded(int(ref.runMs) + 1)), {}});
  for (const QString& point : path.points) kills.append(Kill{0, -1, point});

  int failures = 0, killed = 0;
  // The limit is tested between batches only, so a batch is always finished: with 2 failures so
  // far and 4 children at once, the count can reach 6.
  for (int from = 0; from < kills.size() && failures < 3; from += parallel) {
    const QList<Kill> batch = kills.mid(from, parallel);
    // Owns the batch's machines until each has been checked; `of` only borrows them for the call.
    std::vector<std::unique_ptr<Machine>> machines;
    QList<const Machine*> of;
    for (int i = 0; i < batch.size(); ++i) {
      machines.push_back(std::make_unique<Machine>(ref.machine.root()));
      of.append(machines.back().get());
    }
    const QList<ChildEnd> ends = runChildren(path.name, of, batch);
    for (int i = 0; i < batch.size(); ++i) {
      const QString what = !batch[i].atPoint.isEmpty() ? "kill at " + batch[i].atPoint
                           : batch[i].afterMs >= 0 ? QString("random kill after %1 ms (seed %2)").arg(batch[i].afterMs).arg(seed)
                                                   : QString("kill at statement %1").arg(batch[i].atStatement);
      if (!ends[i].killed && !ends[i].completed) {
        ADD_FAILURE() << path.name.toStdString() << ", " << what.toStdString() << ": the child failed\n"
                      << ends[i].output.toStdString();
        ++failures;
        continue;
      }
      // A statement or named kill that didn't happen means the point was not tested. A random kill
      // may come too late, so there a completed child is accepted and checked as well.
      if (batch[i].afterMs < 0 && !ends[i].killed) {
        ADD_FAILURE() << path.name.toStdString() << ", " << what.toStdString() << ": the kill point was never reached";
        ++failures;
        continue;
      }
      if (ends[i].killed) ++killed;
      const QString problem = check(*machines[i], ends[i]);
      if (!problem.isEmpty()) {
        ADD_FAILURE() << path.name.toStdString() << ", " << what.toStdString() << ": " << problem.toStdString();
        ++failures;
      }
    }
  }
  std::cout << "[crash] " << path.name.toStdString() << ": " << ref.statements << " statements, " << points.size()
            << " statement kill points, " << path.points.size() << " named kill points, " << randomKills
            << " random kills (seed " << seed << "), " << killed
            << " children killed" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(WritePaths, CrashHarness, ::testing::ValuesIn(crashPaths()),
                         [](const ::testing::TestParamInfo<CrashPath>& info) {
                           // GoogleTest allows only letters, digits and underscores here:
                           // "cambio-de-clave" becomes "cambio_de_clave".
                           return QString(info.param.name).replace('-', '_').toStdString();
                         });

}  // namespace
