/*
 * Builds one tab page per year, each with a grid of the same columns, and passes on what the user
 * does in any grid with that page's year put in front. Years count from 1, while tabs and the grid
 * array count from 0, so every crossing between them shifts by one. The setters go to all grids,
 * which keeps the pages alike.
 */
#include "widgets/grid/YearPages.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace cal {

YearPages::YearPages(QTabWidget* frame, const QList<GridColumn>& columns) : QObject(frame), frame_(frame) {
  for (int year = 1; year <= years::kCount; ++year) {
    auto* page = new QWidget;
    page->setObjectName(years::pageName(year));
    auto* layout = new QVBoxLayout(page);
    auto* g = new RecordGrid(columns, page);
    // Every page's grid bears the one name, as the pages are alike.
    g->setObjectName("Grid1");
    layout->addWidget(g);
    frame_->addTab(page, years::caption(year));
    grids_[year - 1] = g;
    RecordTableModel* m = g->records();
    // The lambda copies `year`, because the loop variable is gone by the time the signal fires.
    connect(m, &RecordTableModel::edited, this, [this, year](int r, int c) { Q_EMIT edited(year, r, c); });
    connect(m, &RecordTableModel::otherChosen, this,
            [this, year](int r, int c, qint64 before) { Q_EMIT otherChosen(year, r, c, before); });
    connect(g, &RecordGrid::cellLeft, this, [this, year](int r, int c) { Q_EMIT cellLeft(year, r, c); });
    connect(g, &RecordGrid::focusLeft, this, [this, year](int r, int c) { Q_EMIT focusLeft(year, r, c); });
    connect(g, &RecordGrid::appendWanted, this, [this, year] { Q_EMIT appendWanted(year); });
  }
}

// The first tab, index 0, is year 1.
int YearPages::currentYear() const { return frame_->currentIndex() + 1; }

void YearPages::showYear(int year) { frame_->setCurrentIndex(year - 1); }

void YearPages::setEnabled(bool on) {
  for (RecordGrid* g : grids_) g->setEnabled(on);
}

void YearPages::setEntries(int column, const GridColumn::Entries& entries) {
  for (RecordGrid* g : grids_) g->records()->setEntries(column, entries);
}

void YearPages::setAppendOnDown(bool on) {
  for (RecordGrid* g : grids_) g->setAppendOnDown(on);
}

}  // namespace cal
