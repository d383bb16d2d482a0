#pragma once
#include <QObject>
#include <array>

#include "widgets/grid/RecordGrid.h"
#include "platform/StudyYears.h"

class QTabWidget;

namespace cal {

// The seven year pages of a page frame: pages primero ... septimo with the
// captions "Primer Año" ... "Séptimo Año", each holding one grid Grid1 of the
// same columns. What the user does on any page arrives with the page's year.
class YearPages : public QObject {
  Q_OBJECT
 public:
  // Fills `frame`, which should hold no pages yet.
  YearPages(QTabWidget* frame, const QList<GridColumn>& columns);

  RecordGrid* grid(int year) const { return grids_[year - 1]; }
  RecordTableModel* rows(int year) const { return grids_[year - 1]->records(); }
  QTabWidget* frame() const { return frame_; }
  // The year whose page is in front.
  int currentYear() const;
  void showYear(int year);
  void setEnabled(bool on);
  // The same entries for one code-list column on every page.
  void setEntries(int column, const GridColumn::Entries& entries);
  void setAppendOnDown(bool on);

 Q_SIGNALS:
  void edited(int year, int row, int column);
  void cellLeft(int year, int row, int column);
  void focusLeft(int year, int row, int column);
  void otherChosen(int year, int row, int column, qint64 previousCode);
  void appendWanted(int year);

 private:
  QTabWidget* frame_;
  std::array<RecordGrid*, years::kCount> grids_{};
};

}  // namespace cal
