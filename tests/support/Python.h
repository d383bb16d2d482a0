#pragma once
#include <QString>
#include <QStringList>

namespace cal::test {

// Runs Debian's python3 (where the independent readers such as dbfread and
// xlrd are installed) with a program text and arguments; returns its standard
// output, and fails the current test when it exits with an error.
QString python(const QString& program, const QStringList& args = {});

}  // namespace cal::test
