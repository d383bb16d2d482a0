#include "widgets/grid/RecordFilter.h"

#include "widgets/grid/RecordTableModel.h"

namespace cal {

RecordFilter::RecordFilter(RecordTableModel* source, std::function<bool(const Record&)> keep, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source), keep_(std::move(keep)) {
  setSourceModel(source_);
  setDynamicSortFilter(false);
}

void RecordFilter::setActive(bool on) {
  // Filtering again with the same state still asks every row: the test
  // reads fields that may have changed.
  active_ = on;
  invalidateFilter();
}

int RecordFilter::sourceRow(int shownRow) const {
  if (shownRow < 0 || shownRow >= rowCount()) return -1;
  return mapToSource(index(shownRow, 0)).row();
}

bool RecordFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return !active_ || keep_(source_->row(sourceRow));
}

}  // namespace cal
