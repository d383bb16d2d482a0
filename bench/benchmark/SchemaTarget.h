#pragma once
#include <QString>
#include <QStringList>

namespace cal::bench {

// A database in `folder` (emptied first) with the program's stored tables
// and their indexes, as a first start makes them, the named tables then
// emptied: what an `.import` reference fills, so that it pays for the same
// indexes as the program's own writes. Returns the database's path.
QString schemaTarget(const QString& folder, const QStringList& emptied);

}  // namespace cal::bench
