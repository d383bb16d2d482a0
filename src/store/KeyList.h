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

}  // namespace cal
