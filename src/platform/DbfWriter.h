#pragma once
#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QVariant>

#include "platform/Dbf.h"

namespace cal::dbf {

// Appends the cell of a value (as Writer::add takes it) in its field's width.
void appendCell(QByteArray& out, const Field& f, const QVariant& v);

// Writes a DBF table file row by row through a buffer, so that a table of
// any size is written without holding its rows: the record count in the
// header is filled in by finish(). The file appears under its name only when
// finish() succeeds; a writer dropped before that leaves nothing behind.
class Writer {
 public:
  // Throws cal::Error when the file cannot be made.
  Writer(const QString& path, const QList<Field>& fields);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Values in field order (QString, qint64/double, QDate, bool, QDateTime;
  // null = empty). Throws cal::Error.
  void add(const QVariantList& values);
  // A record's cells already in their fields' widths, one after another.
  void addRecord(QByteArrayView cells);
  void finish();
  quint32 count() const { return count_; }

 private:
  void flush();

  QString path_;
  QList<Field> fields_;
  QSaveFile file_;
  QByteArray buffer_;
  quint32 count_ = 0;
};

}  // namespace cal::dbf
