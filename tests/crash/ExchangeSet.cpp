/*
 * Has the fixture write a print set, then copies its plain files, without subfolders, into the
 * caller's folder under the same names.
 */
#include "crash/ExchangeSet.h"

#include <QDir>
#include <QFile>

#include "exchange/ExchangeFixture.h"

namespace cal::test {

void writeExchangeSet(const QString& folder) {
  TempInstall source;
  ExchangeFixture fx(source);
  const QDir written(fx.writePrintSet());
  QDir().mkpath(folder);
  for (const QString& name : written.entryList(QDir::Files))
    QFile::copy(written.filePath(name), QDir(folder).filePath(name));
}

}  // namespace cal::test
