#pragma once
#include <QByteArray>

#include "exchange/ExchangeFiles.h"

namespace cal {
class BulkInsert;

namespace exchange {

// Reads a line whose every field is in the very form the writer gives it
// (texts padded with blanks, numbers right-aligned without leading zeros,
// dates and stamps as digits or all blanks) straight from its bytes into the
// working table's insert, summing it from the same bytes. Such a line's
// values and sum are exactly what readLine finds; any other line, and any
// line that fails its check, is left to readLine, which gives the values or
// the reason.
class QuickLine {
 public:
  explicit QuickLine(const Layout& layout);

  // True when the line was accepted and added to `insert` (an insert of the
  // layout's table); false when readLine must read it. Nothing is added then.
  bool add(const QByteArray& line, BulkInsert& insert);

 private:
  bool read(const QByteArray& line);
  void bind(const QByteArray& line, BulkInsert& insert) const;

  // What a field was read as, to be bound.
  enum class Kind { Text, Integer, Real, Null, Date, Stamp };
  struct Value {
    Kind kind = Kind::Null;
    int start = 0, size = 0;  // the text's bytes in the line
    bool plain = true;        // only ASCII: the bytes are their own UTF-8
    qint64 integer = 0;
    double real = 0;
  };

  const Layout& layout_;
  int cue_ = -1, anexo_ = -1;
  QList<Value> values_;
};

}  // namespace exchange
}  // namespace cal
