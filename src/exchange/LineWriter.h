#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QVariantList>

#include "exchange/ExchangeFiles.h"
#include "store/StoredRow.h"

namespace cal::exchange {

// Encodes rows into a file's lines, into one buffer that is reused and handed
// to the device in large writes. A row's values come in the layout's field
// order, the control column left out or ignored: as the stored tables hold
// them (texts, numbers, ISO dates) or as a Record holds them; both give the
// same bytes.
class LineWriter {
 public:
  LineWriter(const Layout& layout, QIODevice& device) : layout_(layout), device_(device) {}

  // Throws cal::Error when the device refuses the bytes.
  void write(const QVariantList& values);
  // A row as a statement holds it, its columns in the layout's field order:
  // the same bytes as its values would give, the usual cells (plain texts,
  // whole numbers, stored dates and stamps) encoded from the stored bytes.
  void write(const StoredRow& row);
  void flush();

  // The row's line, its control column computed, ending in CR LF, appended to `out`.
  static void append(const Layout& layout, const QVariantList& values, QByteArray& out);
  // The fields' characters appended to `out`, without the control column;
  // returns the control sum.
  static qint64 appendFields(const Layout& layout, const QVariantList& values, QByteArray& out);
  static qint64 appendFields(const Layout& layout, const StoredRow& row, QByteArray& out);

 private:
  const Layout& layout_;
  QIODevice& device_;
  QByteArray buffer_;
};

}  // namespace cal::exchange
