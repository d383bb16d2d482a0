/*
 * Shows a record model as an editable table and steers movement, pasting and the opening and
 * closing of cell editors. Keys pressed in an open cell go to GridDelegate, those in a closed one
 * to keyPressEvent(). edit() notes the opened cell in editing_, closeEditor() passes it on to
 * justLeft_, and currentChanged() compares that with the cell being left, so closing an editor and
 * then moving away yield one cellLeft() between them.
 */
#include "widgets/grid/RecordGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/grid/GridDelegate.h"

namespace cal {

RecordGrid::RecordGrid(const QList<GridColumn>& columns, QWidget* parent)
    : QTableView(parent), model_(new RecordTableModel(columns, this)) {
  setModel(model_);
  // The grid has to be the delegate's parent: the delegate's constructor looks there for the view
  // whose keys open a list.
  setItemDelegate(new GridDelegate(*model_, this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  fitColumns();
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { justLeft_ = QModelIndex(); });
}

void RecordGrid::setReadOnly(bool on) {
  // An open editor is closed without commitData(), so what was typed in it is dropped before the
  // model stops taking input.
  if (on && state() == EditingState) {
    if (QWidget* open = indexWidget(editing_)) closeEditor(open, QAbstractItemDelegate::RevertModelCache);
  }
  model_->setReadOnly(on);
}

void RecordGrid::fitColumns() {
  QHeaderView* h = horizontalHeader();
  int stretched = -1;
  // With several columns marked as stretched, the last of them wins.
  for (int c = 0; c < model_->columnCount(); ++c)
    if (model_->column(c).stretch) stretched = c;
  h->setStretchLastSection(stretched < 0);
  // Columns fit the rows in view: measuring every row read of a long list
  // costs a window its opening; rows read later as it is scrolled fit them again.
  h->setResizeContentsPrecision(0);
  for (int c = 0; c < model_->columnCount(); ++c)
    h->setSectionResizeMode(c, c == stretched ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The base call closes an editor still open on the previous cell and so sets justLeft_ through
  // closeEditor(); it has to run before the test below.
  QTableView::currentChanged(current, previous);
  // A cell whose editor just closed was reported then.
  const bool reported = previous.isValid() && QModelIndex(justLeft_) == previous;
  justLeft_ = QModelIndex();
  if (previous.isValid() && !reported && previous.row() < model_->rowCount())
    Q_EMIT cellLeft(previous.row(), previous.column());
}

bool RecordGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = QTableView::edit(index, trigger, event);
  // The base also answers true when the delegate merely used up the event, as on toggling a check
  // box, so the state tells whether an editor is really there.
  if (opened && state() == EditingState) editing_ = index;
  return opened;
}

void RecordGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const QModelIndex left = editing_.isValid() ? QModelIndex(editing_) : currentIndex();
  // Both marks are set before the base call, since with EditNextItem it moves the current cell and
  // may open the next editor, which writes editing_ anew.
  editing_ = QModelIndex();
  justLeft_ = left;
  QTableView::closeEditor(editor, hint);
  if (left.isValid() && left.row() < model_->rowCount()) Q_EMIT cellLeft(left.row(), left.column());
}

void RecordGrid::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  QWidget* now = QApplication::focusWidget();
  if (now && isAncestorOf(now)) return;  // an editor of our own
  const QModelIndex at = currentIndex();
  if (at.isValid() && state() != EditingState) Q_EMIT focusLeft(at.row(), at.column());
}

QModelIndex RecordGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex at = currentIndex();
  if ((action != MoveNext && action != MovePrevious) || !at.isValid())
    return QTableView::moveCursor(action, modifiers);
  // Cell by cell along the rows, wrapping round as Tab does, passing by the
  // columns that are no tab stop and the cells that take no input.
  const int columns = model_->columnCount(), cells = model_->rowCount() * columns;
  const int from = at.row() * columns + at.column();
  for (int step = 1; step < cells; ++step) {
    // Adding `cells` keeps the remainder from being negative: in 2 rows of 3 columns, going back
    // from cell 0 gives -1, then 5, the last cell; going on from 5 gives 0.
    const int p = ((from + (action == MoveNext ? step : -step)) % cells + cells) % cells;
    const QModelIndex i = model_->index(p / columns, p % columns);
    if (model_->column(i.column()).tabStop && !isColumnHidden(i.column()) && (model_->flags(i) & Qt::ItemIsEnabled))
      return i;
  }
  return at;
}

bool RecordGrid::paste() {
  const QModelIndex at = currentIndex();
  if (!at.isValid() || !(model_->flags(at) & Qt::ItemIsEditable)) return false;
  const GridColumn::Kind kind = model_->column(at.column()).kind;
  if (kind != GridColumn::Kind::Text && kind != GridColumn::Kind::Number) return false;
  // Pasting through the editor puts the text under the same validator and length limit as typing,
  // and the record changes only when the cell is committed.
  if (!edit(at, EditKeyPressed, nullptr)) return false;
  if (auto* e = qobject_cast<QLineEdit*>(indexWidget(at))) {
    e->selectAll();
    e->paste();
  }
  return true;
}

void RecordGrid::keyPressEvent(QKeyEvent* e) {
  if (state() != EditingState) {
    if (e->matches(QKeySequence::Paste) && paste()) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, e->modifiers() & ~Qt::KeypadModifier);
      QTableView::keyPressEvent(&tab);
      return;
    }
    // In an empty grid the current row and rowCount() - 1 are both -1, so Down asks for the first
    // line too, in column 0. The receiver has to append its row during the signal, as the last row
    // is made current right after it.
    if (e->key() == Qt::Key_Down && appendOnDown_ && isEnabled() && !model_->readOnly() && currentIndex().row() == model_->rowCount() - 1) {
      const int column = std::max(currentIndex().column(), 0);
      Q_EMIT appendWanted();
      setCurrentIndex(model_->index(model_->rowCount() - 1, column));
      return;
    }
  }
  QTableView::keyPressEvent(e);
}

}  // namespace cal
