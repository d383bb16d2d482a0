#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

namespace cal {
class Database;
}

namespace cal::test {
class TempInstall;

// One write path of the program, as the crash harness kills it. `prepare`
// builds, in a temporary machine, the installation the operation starts
// from; `run` is the operation itself on the started program's database.
// A first start has no `run`: the start is the operation.
struct CrashPath {
  QString name;
  std::function<void(TempInstall&)> prepare;
  std::function<void(Database&)> run;
  bool firstStart = false;
  // Running it again on its own result gives that result again.
  bool repeatable = false;
  // Whether it changes the stored tables (a backup only writes files).
  bool writesStore = true;
  // The program's named kill points on the path, where no statement runs.
  QStringList points = {};
};

inline void PrintTo(const CrashPath& p, std::ostream* os) { *os << p.name.toStdString(); }

const QList<CrashPath>& crashPaths();
const CrashPath* crashPath(const QString& name);

}  // namespace cal::test
