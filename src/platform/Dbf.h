#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace cal::dbf {

// One field of a DBF table file: C text, N number, D date, L logical,
// T the 8-byte date-time (Julian day and milliseconds).
struct Field {
  QString name;
  char type = 'C';
  int width = 1;
  int decimals = 0;
};

struct Table {
  QList<Field> fields;
  QList<QVariantList> records;  // QString, qint64/double, QDate, bool, QDateTime; null = empty
};

// Writes the table file with the code-page mark of Windows-1252. Tables with a
// T field are written at the level that knows date-times (with its 263-byte
// backlink area); the others as plain dBase III files. Throws cal::Error.
void write(const QString& path, const Table& table);
// Reads a table file written by us or by another program; deleted records are
// left out. Throws cal::Error on a damaged file.
Table read(const QString& path);

}  // namespace cal::dbf
