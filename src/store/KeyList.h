#pragma once
#include <QList>
#include <QString>

namespace cal {

// Rowids as one JSON list, the text a statement reads back with json_each(?)
// so that any number of keys travels as one parameter, in its order.
inline QString keyList(const QList<qint64>& keys) {
  QString out;
  out.reserve(keys.size() * 8 + 2);
  out += u'[';
  for (qint64 k : keys) {
    if (out.size() > 1) out += u',';
    out += QString::number(k);
  }
  out += u']';
  return out;
}

// Pairs of rowids, `first[i]` with `second[i]`, as one JSON list of
// two-element lists, read back with json_extract(value, '$[0]') and '$[1]'.
inline QString keyPairList(const QList<qint64>& first, const QList<qint64>& second) {
  QString out;
  out.reserve(first.size() * 16 + 2);
  out += u'[';
  for (qsizetype i = 0; i < first.size(); ++i) {
    if (i) out += u',';
    out += u'[' + QString::number(first[i]) + u',' + QString::number(second[i]) + u']';
  }
  out += u']';
  return out;
}

}  // namespace cal
