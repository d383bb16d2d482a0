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
  // How a stored text is taken: as SQL compares it, or as a record holds a
  // text field (NULL as empty, the blanks at its end aside).
  enum class Form { Stored, Record };
  explicit NameRanks(Form form = Form::Stored) : form_(form) {}

  // Gathers the text of a row's column; returns its place among the
  // gathered ones, for rank().
  int add(const StoredRow& row, int column);
  // Ranks every gathered text; call once, after the last add().
  void rank();
  // The rank of the text that add() placed at `place`.
  int rank(int place) const { return place < 0 ? -1 : ranks_[place]; }
  // How many distinct texts were gathered: every rank is below it.
  int count() const { return int(texts_.size()); }

 private:
  Form form_;
  QHash<QByteArray, int> places_;  // by the stored UTF-8 bytes
  QByteArray lastText_;            // the text added last and its place
  int last_ = -1;
  QList<QString> texts_;
  QList<int> ranks_;
};

}  // namespace cal
