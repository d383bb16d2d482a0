#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include "exchange/ExchangeFiles.h"
#include "store/Record.h"

namespace cal::exchange {

// The texts every installation writes and sums; none depends on the locale.
// An empty date or date-time stands as blanks in the line and sums as its
// punctuation with blanks for the digits.
inline constexpr char kEmptyDateSum[] = "  /  /    ";
inline constexpr char kEmptyStampSum[] = "  /  /       :  :     ";

// A field's characters in a line, at its line width.
QString lineText(const schema::Field& f, const QVariant& v);
// A field's text inside the control sum.
QString sumText(const schema::Field& f, const QVariant& v);
// The sum of the Windows-1252 codes of the summed fields' texts.
qint64 controlSum(const Layout& l, const Record& row);
// The row as one line, its control column computed, ending in CR LF.
QByteArray writeLine(const Layout& l, const Record& row);

struct ReadLine {
  Record row;          // the fields read; one that did not parse is left empty
  bool accepted = false;
  QString reason;      // why it was rejected
};

// Reads one line (without its line end) and checks it: the line has its
// layout's length, its numbers and dates parse, and its control column is 0
// (taken unchecked) or the very sum of the fields read back.
ReadLine readLine(const Layout& l, const QByteArray& line);

// Hands on the lines of a file one at a time, their CR LF taken off. Empty
// lines and a lone end-of-file byte at the end of the file are not lines: they
// are counted, not held, until a later line shows that they are not at the
// end, so that a file of any number of them takes no room. Then a run of
// empty lines alone is handed on from its count; a run with an end-of-file
// byte among them is read again from where it began. The device must be
// seekable (a file).
class LineReader {
 public:
  explicit LineReader(QIODevice& device) : device_(device) {}
  bool next(QByteArray& line);

 private:
  QByteArray readRaw();

  QIODevice& device_;
  qint64 replay_ = 0;  // lines still to hand on again after a seek back
  qint64 empties_ = 0;  // empty lines still to hand on from their count
  // The line that ended a run of empty lines, handed on after them.
  QByteArray after_;
  bool hasAfter_ = false;
};

// Every line of a file's content, as LineReader hands them on.
QList<QByteArray> splitLines(const QByteArray& content);

}  // namespace cal::exchange
