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

// An Excel 2.0 worksheet built a record at a time, its cells encoded as they
// come: what writeExcel2 writes for the same values, without a value held per
// cell. A writer that reads stored bytes puts its plain cells straight in and
// any other through value().
class Excel2Rows {
 public:
  explicit Excel2Rows(const QList<Column>& columns);

  // Starts the next record; its cells follow in column order, each once at most.
  void beginRow();
  // The cell writeExcel2 makes of `v` in that column (none for null and empty values).
  void value(int column, const QVariant& v);
  // A text already in Windows-1252, not empty; cut at the label's limit here.
  void text(int column, QByteArrayView cp1252);
  // A number in the column's own format.
  void number(int column, double x);

  qsizetype records() const { return records_; }
  // Writes the worksheet (replacing the file atomically) and starts an empty
  // one of the same columns. Throws cal::Error as writeExcel2 does.
  void save(const QString& path);

 private:
  struct Parts;
  QList<Column> columns_;
  QList<int> formatOf_;
  QStringList formatCodes_;
  QByteArray cells_;
  qsizetype records_ = 0;
  int row_ = 0;
};

}  // namespace cal::excel
