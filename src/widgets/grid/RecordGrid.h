#pragma once
#include <QPersistentModelIndex>
#include <QTableView>

#include "widgets/grid/RecordTableModel.h"

namespace cal {

// A grid over a list of records, described by a table of columns (see
// GridColumn.h): the model, its delegate and the keyboard habits of the
// system. Enter moves on to the next cell as Tab does (open or not), passing
// by columns that are no tab stop; Ctrl+V on a selected cell that is not
// open opens it with the clipboard's text, as typing would. cellLeft()
// reports each leaving of a cell once, whether its editor was open or not.
class RecordGrid : public QTableView {
  Q_OBJECT
 public:
  explicit RecordGrid(const QList<GridColumn>& columns, QWidget* parent = nullptr);

  RecordTableModel* records() const { return model_; }
  using QTableView::edit;
  // At rest: the rows stay readable and can be walked through, but take no
  // input and no new line.
  void setReadOnly(bool on);
  // Moving down from the last line asks for a line more (appendWanted)
  // instead of stopping there.
  void setAppendOnDown(bool on) { appendOnDown_ = on; }
  // Sizes the columns to their contents; the stretched column, or else the
  // last, takes what width is left.
  void fitColumns();

 Q_SIGNALS:
  void cellLeft(int row, int column);
  // The focus went to a control outside the grid while a cell was current.
  void focusLeft(int row, int column);
  void appendWanted();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  bool paste();

  RecordTableModel* model_;
  bool appendOnDown_ = false;
  QPersistentModelIndex justLeft_;
  // The cell whose editor is open: moving away closes it after the current
  // cell has already changed.
  QPersistentModelIndex editing_;
};

}  // namespace cal
