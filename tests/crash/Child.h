#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "crash/Machine.h"

class QProcess;

namespace cal::test {

// How a child program that ran a write path ended.
struct ChildEnd {
  bool killed = false;     // by SIGKILL, ours
  bool completed = false;  // ended normally and said so
  long long statements = 0;
  QString output;
};

// What to do to a child: kill it at its k-th statement (0: never, only
// count), after `afterMs` milliseconds (the random kills), or at the named
// point of the program that runs no statement (a folder's renames).
struct Kill {
  long long atStatement = 0;
  int afterMs = -1;
  QString atPoint;
};

// Runs the named path in children of this test program, one per machine,
// several at once, and waits for them all.
QList<ChildEnd> runChildren(const QString& path, const QList<const Machine*>& machines, const QList<Kill>& kills);

// The child's side: what it prints once the path has run.
inline constexpr char kCompleted[] = "CRASH-PATH-COMPLETED statements=";

}  // namespace cal::test
