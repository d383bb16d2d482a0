#pragma once
#include <QByteArray>
#include <QList>

namespace cal::test {

// A table file as another program may have written it, byte for byte: the
// field descriptors say what they say, the records are taken as given (their
// deletion flag first), so a test can show the reader a layout our writer
// would never make.
struct RawField {
  QByteArray name;
  char type = 'C';
  int width = 1;
  int decimals = 0;
};
QByteArray rawDbf(const QList<RawField>& fields, const QList<QByteArray>& records);

}  // namespace cal::test
