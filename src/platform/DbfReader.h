#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/Dbf.h"

namespace cal::dbf {

// Reads a DBF table file record by record through a buffer, so that a table
// of any size is read without holding its rows. The header is read and
// checked against the file's size when the reader is made: a file cut short
// or with a header that does not add up is refused before any row is read.
class Reader {
 public:
  // Throws cal::Error when the file cannot be read or is damaged.
  explicit Reader(const QString& path);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  const QList<Field>& fields() const { return fields_; }
  // Records in the file, deleted ones included.
  quint32 count() const { return count_; }
  // Records handed out so far, deleted ones included: for a progress display.
  quint32 position() const { return next_; }
  // The next record not marked deleted, values in field order (QString,
  // qint64/double, QDate, bool, QDateTime; null = empty); false at the end.
  // Throws cal::Error when the file cannot be read on.
  bool next(QVariantList& values);

 private:
  bool fill();

  QString path_;
  QFile file_;
  QList<Field> fields_;
  quint32 count_ = 0;
  int headerSize_ = 0;
  int recordSize_ = 0;
  quint32 next_ = 0;
  QByteArray buffer_;
  qsizetype at_ = 0;  // the next record's offset in buffer_
};

}  // namespace cal::dbf
