#pragma once
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QComboBox;

namespace cal {
class RecordTableModel;

// Edits a record grid's cells as its table of columns says: a text field
// with its typing limit (capitals where asked), a number field that takes
// only the digits the column allows, a list of the column's entries (drawn
// as a list on every row, not only the current one), and the check box,
// which the base delegate draws and toggles. Enter in an open cell commits
// it and goes on to the next cell, as Tab does; the arrow keys commit it and
// move as from a closed cell (Left and Right once the cursor is at the end
// of the text they point past). A list cell opens its list as a list field
// does: on a click, F4 or Alt+Down; an open list follows its cell when the
// cell or the column's entries change meanwhile.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit GridDelegate(const RecordTableModel& model, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  bool isList(const QModelIndex& index) const;
  // Opens the cell's editor in `view` with its list shown.
  void openList(QAbstractItemView* view, const QModelIndex& index) const;
  void followCell(const QModelIndex& topLeft, const QModelIndex& bottomRight);

  const RecordTableModel& model_;
  mutable QPointer<QComboBox> openList_;
  mutable QPersistentModelIndex openAt_;
};

}  // namespace cal
