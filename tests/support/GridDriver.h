/*
 * Gives tests short calls to read and work an item view. Reading goes through the view's model by
 * row and column, so hidden or scrolled cells count too. Typing takes the view's own path: pick
 * sets the current cell, edit opens its editor, and press sends the Enter key.
 */
#pragma once
#include <QTableView>
#include <QBrush>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

namespace cal::test {

// Reads a grid's cells through its model and works them as a user would:
// typing opens the cell's editor, puts the text in and presses Enter.
inline QModelIndex at(QAbstractItemView* v, int row, int column) { return v->model()->index(row, column); }
inline int rows(QAbstractItemView* v) { return v->model()->rowCount(); }
inline int columns(QAbstractItemView* v) { return v->model()->columnCount(); }
inline QString cell(QAbstractItemView* v, int row, int column) { return at(v, row, column).data().toString(); }
// When the model gives no brush, the default QBrush yields black, so black alone does not prove a
// colour was set.
inline QColor background(QAbstractItemView* v, int row, int column) {
  return at(v, row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}
inline QColor foreground(QAbstractItemView* v, int row, int column) {
  return at(v, row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}
inline QStringList headers(QAbstractItemView* v) {
  QStringList out;
  for (int c = 0; c < columns(v); ++c) out.append(v->model()->headerData(c, Qt::Horizontal).toString());
  return out;
}
inline QStringList columnTexts(QAbstractItemView* v, int column) {
  QStringList out;
  for (int r = 0; r < rows(v); ++r) out.append(cell(v, r, column));
  return out;
}
inline void pick(QAbstractItemView* v, int row, int column = 0) { v->setCurrentIndex(at(v, row, column)); }
inline void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Sends only the key press, without a release, and the widget has handled it when the call
  // returns.
  QKeyEvent e(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(w, &e);
}
// The open editor of the current cell, or null.
inline QLineEdit* openEditor(QAbstractItemView* v) {
  return qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
}
inline void typeCell(QAbstractItemView* v, int row, int column, const QString& text) {
  pick(v, row, column);
  v->edit(v->currentIndex());
  QLineEdit* e = openEditor(v);
  // A cell that opens no line editor is left unchanged without an error, so the caller must check
  // the cell's text afterwards.
  if (!e) return;
  e->setText(text);
  press(e, Qt::Key_Return);
}
inline bool ticked(QAbstractItemView* v, int row, int column) {
  return at(v, row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}
inline void tick(QAbstractItemView* v, int row, int column, bool on) {
  // Writes to the model directly, without a click, and drops setData's result; ticked shows
  // whether the model took it.
  v->model()->setData(at(v, row, column), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

}  // namespace cal::test
