#pragma once
#include <QString>

namespace cal::test {

// Writes into `folder` the exchange set for printing of the exchange tests'
// small school (establishment 1234567-01), made in a machine of its own.
void writeExchangeSet(const QString& folder);

}  // namespace cal::test
