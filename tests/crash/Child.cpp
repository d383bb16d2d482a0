/*
 * Starts this test program again once per machine, passing each child its path and kill orders
 * through environment variables. A child stops itself at a statement or named point, while the
 * random kills are carried out here against one clock. Once the children have ended, their merged
 * output and exit status tell which were killed and which ran to the end.
 */
#include "crash/Child.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace cal::test {

QList<ChildEnd> runChildren(const QString& path, const QList<const Machine*>& machines, const QList<Kill>& kills) {
  std::vector<std::unique_ptr<QProcess>> children;
  for (int i = 0; i < machines.size(); ++i) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = machines[i]->environment();
    env.insert("CALDRIMO_CRASH_PATH", path);
    env.insert("CALDRIMO_KILL_AT_STATEMENT", QString::number(kills[i].atStatement));
    if (!kills[i].atPoint.isEmpty()) env.insert("CALDRIMO_KILL_AT_POINT", kills[i].atPoint);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=CrashChild.DISABLED_RunsOnePath", "--gtest_also_run_disabled_tests"});
    children.push_back(std::move(p));
  }
  // All children are up before the clock starts, so no delay is spent on launching.
  for (auto& p : children) p->waitForStarted(-1);
  // The random kills, in order of their delays.
  QElapsedTimer clock;
  clock.start();
  QList<int> order;
  QList<bool> killedByUs(kills.size(), false);
  for (int i = 0; i < kills.size(); ++i)
    if (kills[i].afterMs >= 0) order.append(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return kills[a].afterMs < kills[b].afterMs; });
  for (int i : order) {
    // Sorted delays let one clock serve all children: with 40 and 10 ms, the 10 ms child is killed
    // first, then about 30 ms are waited for the other. A child that ends during its wait is left
    // as it ended.
    const qint64 wait = kills[i].afterMs - clock.elapsed();
    if (wait > 0) children[i]->waitForFinished(int(wait));
    if (children[i]->state() == QProcess::NotRunning) continue;
    children[i]->kill();
    killedByUs[i] = true;
  }
  QList<ChildEnd> out;
  int i = 0;
  static const QRegularExpression done(QString(kCompleted) + "(\\d+)");
  for (auto& p : children) {
    p->waitForFinished(-1);
    ChildEnd end;
    end.output = QString::fromLocal8Bit(p->readAll());
    // A crash exit alone may be the child's own fault, so it counts as a kill only with our mark
    // or the switch's message.
    end.killed = p->exitStatus() == QProcess::CrashExit &&
                 (killedByUs[i] || end.output.contains("CALDRIMO_KILL_AT_STATEMENT reached") ||
                  end.output.contains("CALDRIMO_KILL_AT_POINT reached"));
    ++i;
    const auto m = done.match(end.output);
    // The line is printed once the path ran; a leak report at exit (a
    // sanitized build) does not undo that.
    end.completed = p->exitStatus() == QProcess::NormalExit && m.hasMatch();
    if (m.hasMatch()) end.statements = m.captured(1).toLongLong();
    out.append(end);
  }
  return out;
}

}  // namespace cal::test
