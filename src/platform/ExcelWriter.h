#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace cal::excel {

// The most records a sheet of these formats holds, under its row of names.
constexpr int kMaxRecords = 16383;

// type: 'C' text, 'N' number, 'D' date, 'T' date-time, 'L' logical. width is
// in characters, as in the table the sheet comes from.
struct Column {
  QString name;
  char type = 'C';
  int width = 10;
  int decimals = 0;
};

struct Sheet {
  QList<Column> columns;
  QList<QVariantList> rows;  // QString, qint64/double, QDate, QDateTime, bool; null = empty cell
};

// Both writers put the column names in the first row and one row per record
// after it, texts in Windows-1252 (cut at 255 characters), dates and
// date-times as numbers with a date format, logicals as TRUE/FALSE; null and
// empty values leave the cell out. The file is replaced atomically. Throws
// cal::Error when the sheet does not fit in a worksheet of that age (256
// columns, 16383 records) or the file cannot be written.

// Excel 5.0 workbook: a BIFF5 "Book" stream inside a compound file.
void writeExcel5(const QString& path, const Sheet& sheet);
// Excel 2.0 worksheet: a plain BIFF2 file.
void writeExcel2(const QString& path, const Sheet& sheet);

}  // namespace cal::excel
