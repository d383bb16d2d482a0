#pragma once
#include "app/ui/grid/RecordGrid.h"

namespace cal {

// The student list of the export and import screens: a tick "Ok" that the
// user changes and the transcript's texts, read-only. The import shows the
// establishment's key too. The "Fecha Impr." column is the one whose double
// click closes the screen.
class StudentGrid : public RecordGrid {
  Q_OBJECT
 public:
  StudentGrid(bool withEstablishment, QWidget* parent);

  int printedColumn() const { return records()->columnCount() - 1; }
  int tickedRows() const;
  QList<int> ticked() const;
  // Ticks or clears every row and makes the first one current.
  void tickAll(bool on);
  void setStudents(const QList<Record>& rows);

 Q_SIGNALS:
  void tickChanged();
};

}  // namespace cal
