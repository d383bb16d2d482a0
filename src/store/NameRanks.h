#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "store/StoredRow.h"

namespace cal {

// The Spanish order of many texts (COLLATE es: accents beside their plain
// letter, ñ after n, capitals beside small letters) as integers. Texts are
// gathered first, each distinct one held once, then ranked by the collator:
// a list of many rows but few distinct names compares the names once each,
// and its rows then sort by integers. Equal ranks are texts the collator
// takes as equal; NULL ranks before every text, as in SQL.
class NameRanks {
 public:
  // Gathers the text of a row's column; returns its place among the
  // gathered ones, for rank().
  int add(const StoredRow& row, int column);
  // Ranks every gathered text; call once, after the last add().
  void rank();
  // The rank of the text that add() placed at `place`.
  int rank(int place) const { return place < 0 ? -1 : ranks_[place]; }

 private:
  QHash<QByteArray, int> places_;  // by the stored UTF-8 bytes
  QList<QString> texts_;
  QList<int> ranks_;
};

}  // namespace cal
