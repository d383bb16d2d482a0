#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/Dbf.h"
#include "platform/Error.h"

namespace cal::dbf {

// A file whose bytes do not make a table; `detail` says what is wrong,
// without the path, for a caller that names the file in its own words.
class Damaged : public Error {
 public:
  Damaged(const QString& path, const QString& detail)
      : Error("El archivo " + path + " está dañado: " + detail), detail_(detail) {}
  const QString& detail() const { return detail_; }

 private:
  QString detail_;
};

// Reads a DBF table file record by record through a buffer, so that a table
// of any size is read without holding its rows. The header is read and
// checked against the file's size when the reader is made: the file must be
// its header and exactly the records the header counts, with at most the
// end-of-file byte after them. A file cut short, one whose count was never
// brought up to date, or one with a header that does not add up is refused
// (Damaged) before any row is read.
class Reader {
 public:
  // Throws Damaged for a damaged file, cal::Error when it cannot be read.
  explicit Reader(const QString& path);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  const QList<Field>& fields() const { return fields_; }
  // The code-page mark of the header (0x03 for Windows-1252, 0 for none).
  quint8 codePage() const { return codePage_; }
  // Records in the file, deleted ones included.
  quint32 count() const { return count_; }
  // Records handed out so far, deleted ones included: for a progress display.
  quint32 position() const { return next_; }
  // The next record not marked deleted, values in field order (QString,
  // qint64/double, QDate, bool, QDateTime; null = empty); false at the end.
  // Throws cal::Error when the file cannot be read on.
  bool next(QVariantList& values);
  // Moves past the next record not marked deleted without reading its
  // values: position() - 1 is then its place. False at the end.
  bool skip();
  // The next record read is the one at `place` (0-based, deleted ones
  // counted), or none past the last.
  void seek(quint32 place);

 private:
  void checkSize();
  bool fill();

  QString path_;
  QFile file_;
  QList<Field> fields_;
  quint32 count_ = 0;
  quint8 codePage_ = 0;
  int headerSize_ = 0;
  int recordSize_ = 0;
  quint32 next_ = 0;
  QByteArray buffer_;
  qsizetype at_ = 0;  // the next record's offset in buffer_
};

}  // namespace cal::dbf
