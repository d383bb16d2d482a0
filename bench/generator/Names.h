#pragma once
#include <QStringList>

namespace cal::bench::names {

// Word lists the generated rows draw from, in capitals as the screens store
// them.
const QStringList& surnames();
const QStringList& givenNames();
const QStringList& cities();
const QStringList& subjects();
const QStringList& programs();

}  // namespace cal::bench::names
