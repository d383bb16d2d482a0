/*
 * Joins the relative path to the folder compiled in as CALDRIMO_FIXTURES and throws unless a
 * regular file is there, so a folder of that name is refused too.
 */
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace cal::test {

QString fixture(const QString& relative) {
  const QString path = QDir(QStringLiteral(CALDRIMO_FIXTURES)).filePath(relative);
  if (!QFileInfo(path).isFile())
    throw std::runtime_error(("Missing test fixture " + path +
                              ": the tests need the shared folder (shared/fixtures) beside the checkout")
                                 .toStdString());
  return path;
}

}  // namespace cal::test
