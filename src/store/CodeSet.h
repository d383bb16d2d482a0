#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <vector>

#include "store/StoredRow.h"

namespace cal {

class Database;

// The codes a catalogue holds, read once, so that a long list checks each
// row's code in memory instead of through a look-up per row. A row's code
// is in the set as SQL's IN finds it there: a code of the same kind and
// value (the stored codes are numbers of whole columns, where a whole
// number is never held as a real, so no number of one kind equals one of
// the other); NULL is in no set.
class CodeSet {
 public:
  // `sql` selects the codes as its first column.
  CodeSet(Database& db, const QString& sql, const QVariantList& params = {});
  bool contains(const StoredRow& row, int column) const;

 private:
  static QByteArray other(const StoredRow& row, int column);
  // Codes are mostly small numbers: those below kSmall are looked up as bits.
  static constexpr qint64 kSmall = 4096;
  std::vector<bool> small_ = std::vector<bool>(kSmall, false);
  QSet<qint64> integers_;
  QSet<QByteArray> others_;  // a real's or a text's kind and bytes
};

}  // namespace cal
