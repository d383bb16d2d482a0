#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace cal::test {

// A temporary machine copied from another's folders (ProgramFiles, TMPDIR
// and HOME under one root, as TempInstall lays them out), so that each kill
// starts from the same installation.
class Machine {
 public:
  explicit Machine(const QString& from);
  QString root() const { return dir_.path(); }
  // The environment a child program runs this machine with.
  QProcessEnvironment environment() const;

 private:
  QTemporaryDir dir_;
};

// Points the program's folders at a machine while it lives.
class OnMachine {
 public:
  explicit OnMachine(const Machine& m);
  ~OnMachine();
  OnMachine(const OnMachine&) = delete;
  OnMachine& operator=(const OnMachine&) = delete;

 private:
  QByteArray old_[4];
};

}  // namespace cal::test
