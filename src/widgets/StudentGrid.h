#pragma once
#include <QSet>
#include <functional>

#include "widgets/grid/RecordGrid.h"

namespace cal {

// The student list of the export and import screens: a tick "Ok" that the
// user changes and the transcript's texts, read-only. The import shows the
// establishment's key too. The "Fecha Impr." column is the one whose double
// click closes the screen.
//
// A long list is read as it is scrolled: the grid holds the rows shown so
// far, and the ticks as "every row ticked" or "none" with the rows that
// differ, so ticking all, clearing all and counting the ticked rows read
// nothing more.
class StudentGrid : public RecordGrid {
  Q_OBJECT
 public:
  StudentGrid(bool withEstablishment, QWidget* parent);

  int printedColumn() const { return records()->columnCount() - 1; }
  // Rows in the list, read or not yet.
  int listedRows() const { return total_; }
  int tickedRows() const;
  // The places of the ticked rows, in the list's order.
  QList<int> ticked() const;
  // The ticked rows' keys, those the list was given, in the list's order:
  // nothing is read. A list held whole, or read through `next`, has none.
  QList<qint64> tickedKeys() const;
  // Ticks or clears every row and makes the first one current.
  void tickAll(bool on);
  // A list held whole, every row ticked.
  void setStudents(const QList<Record>& rows);
  // A list of `keys.size()` rows read a page at a time through `read`,
  // which gives the rows of the keys it is handed, in their order; every
  // row ticked.
  using Read = std::function<QList<Record>(const QList<qint64>& keys)>;
  void setStudents(QList<qint64> keys, Read read);
  // A list whose length is not known until it is read: `next` gives the
  // keys of up to `count` rows after those it gave before, fewer at the
  // list's end; the rows read so far are the ones listed. No key is kept.
  using Next = std::function<QList<qint64>(int count)>;
  void setStudents(Next next, Read read);

 Q_SIGNALS:
  void tickChanged();

 private:
  bool tickedAt(int row) const { return allTicked_ != differing_.contains(row); }
  void readAsScrolled(Next next, Read read, bool counted);

  QList<qint64> keys_;
  int total_ = 0;
  bool allTicked_ = true;
  QSet<int> differing_;
};

}  // namespace cal
