/*
 * Clones an installation's three folders under a fresh temporary root and points processes at the
 * clone. A Machine owns the copy; environment() hands its paths to a child process, while
 * OnMachine sets the same paths in this process and puts the former values back on destruction.
 */
#include "crash/Machine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace cal::test {
namespace {

// The first three pair by index with kFolders, so both orders must match; HOMEPATH has no folder
// and is only saved, cleared and restored.
const char* kVariables[] = {"ProgramFiles", "TMPDIR", "HOME", "HOMEPATH"};
const char* kFolders[] = {"pf", "tmp", "home"};

void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Cutting off the length of `from` leaves the relative part with its slash: from /a, the path
    // /a/pf/x gives /pf/x.
    const QString target = to + path.mid(from.size());
    if (it.fileInfo().isDir())
      QDir().mkpath(target);
    else if (!QFile::copy(path, target))
      throw std::runtime_error(("cannot copy " + path).toStdString());
  }
}

// In memory where the system has it: a kill is no power cut, and the
// harness makes thousands of machines. Never under TMPDIR, which names the
// copied machine's own folder.
QString machinesFolder(const QString& from) {
  const QString chosen = qEnvironmentVariable("CALDRIMO_CRASH_DIR");
  if (!chosen.isEmpty()) return chosen;
  if (QFileInfo("/dev/shm").isDir() && QFileInfo("/dev/shm").isWritable()) return "/dev/shm";
  return QFileInfo(from).absolutePath();
}

}  // namespace

Machine::Machine(const QString& from) : dir_(machinesFolder(from) + "/caldrimo-crash-XXXXXX") {
  for (const char* f : kFolders) copyTree(QDir(from).filePath(f), QDir(root()).filePath(f));
}

QProcessEnvironment Machine::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (int i = 0; i < 3; ++i) env.insert(kVariables[i], QDir(root()).filePath(kFolders[i]));
  env.remove("HOMEPATH");
  return env;
}

OnMachine::OnMachine(const Machine& m) {
  for (int i = 0; i < 4; ++i) old_[i] = qgetenv(kVariables[i]);
  for (int i = 0; i < 3; ++i) qputenv(kVariables[i], QDir(m.root()).filePath(kFolders[i]).toUtf8());
  qunsetenv("HOMEPATH");
}

OnMachine::~OnMachine() {
  // A null saved value means the variable was not set, so it is removed again rather than left
  // empty.
  for (int i = 0; i < 4; ++i) {
    if (old_[i].isNull())
      qunsetenv(kVariables[i]);
    else
      qputenv(kVariables[i], old_[i]);
  }
}

}  // namespace cal::test
