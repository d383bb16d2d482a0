/*
 * Runs a Python program text in a child process and turns a timeout or a nonzero exit into a
 * failure of the running test.
 */
#include "support/Python.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace cal::test {

QString python(const QString& program, const QStringList& args) {
  const QString exe = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  QProcess p;
  p.start(exe, QStringList{"-c", program} + args);
  // The limit is one minute; a python that cannot start ends here too.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "python did not finish";
    return {};
  }
  if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace cal::test
