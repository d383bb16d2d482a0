#pragma once
#include <QHash>
#include <QString>
#include <optional>

namespace cal::access {

// What an Access file says of itself, read apart from any driver, so that a
// file cut short or with a zeroed tail is told from a whole one: the drivers
// answer such a file with fewer rows, or none, and no error.

// Why the file's size cannot be that of a whole Access database (not a whole
// number of its pages); empty when it can, or when the file is no Access
// file at all (the driver then refuses to open it).
QString sizeProblem(const QString& path);

// The row count that each user table's definition declares, by lower-case
// table name, read with mdbtools' library. Throws cal::Error naming what
// cannot be read. Without that library (Windows, whose Access driver reports
// damage itself) there is nothing to compare with: std::nullopt.
std::optional<QHash<QString, qint64>> declaredRows(const QString& path);

}  // namespace cal::access
