#pragma once
#include <QSortFilterProxyModel>
#include <functional>

#include "store/Record.h"

namespace cal {
class RecordTableModel;

// Shows the rows of a record model that a test keeps, while it is on; the
// rows stay in the model, so filtering again only asks the test anew.
class RecordFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  RecordFilter(RecordTableModel* source, std::function<bool(const Record&)> keep, QObject* parent = nullptr);

  void setActive(bool on);
  bool active() const { return active_; }
  // The source row behind a shown row; -1 for none.
  int sourceRow(int shownRow) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  RecordTableModel* source_;
  std::function<bool(const Record&)> keep_;
  bool active_ = false;
};

}  // namespace cal
