#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include "support/WindowInput.h"

namespace cal::test {

// Reads a grid's cells through its model and works them as a user does,
// through the window system: a click on a cell, typing that opens the cell
// by the view's own edit triggers, Enter to commit.
inline QModelIndex at(QAbstractItemView* v, int row, int column) { return v->model()->index(row, column); }
inline int rows(QAbstractItemView* v) { return v->model()->rowCount(); }
inline int columns(QAbstractItemView* v) { return v->model()->columnCount(); }
inline QString cell(QAbstractItemView* v, int row, int column) { return at(v, row, column).data().toString(); }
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
// The open editor of the current cell, or null.
inline QLineEdit* openEditor(QAbstractItemView* v) {
  return qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
}

// Whether the keyboard is in a control or in one of its parts (a grid's open
// cell editor).
inline bool hasKeyboard(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// A key pressed while the control has the keyboard.
inline void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!reachable(w)) return;
  if (!hasKeyboard(w)) ADD_FAILURE() << "the keyboard is not in " << w->objectName().toStdString();
  pressKey(key, modifiers);
}

// Clicks a cell, scrolled into sight first as the user would scroll to it.
inline void clickCell(QAbstractItemView* v, const QModelIndex& i) {
  if (!reachable(v)) return;
  v->scrollTo(i);
  clickAt(v->viewport(), v->visualRect(i).center());
}
inline void pick(QAbstractItemView* v, int row, int column = 0) { clickCell(v, at(v, row, column)); }

// Clicks a cell and types over what it holds; Enter commits it and moves on
// to the next cell. An empty text clears the cell (F2, Delete, Enter).
inline void typeCell(QAbstractItemView* v, int row, int column, const QString& text) {
  pick(v, row, column);
  if (QLineEdit* open = openEditor(v); open && open->hasFocus()) {
    pressKey(Qt::Key_A, Qt::ControlModifier);
  } else if (text.isEmpty()) {
    pressKey(Qt::Key_F2);
  }
  if (text.isEmpty())
    pressKey(Qt::Key_Delete);
  else
    typeKeys(text);
  pressKey(Qt::Key_Return);
}

inline bool ticked(QAbstractItemView* v, int row, int column) {
  return at(v, row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A check cell not showing the state wanted is clicked and, when the click
// fell beside its mark, toggled by Space as the view's own key for it.
inline void tick(QAbstractItemView* v, int row, int column, bool on) {
  if (ticked(v, row, column) == on) return;
  pick(v, row, column);
  if (ticked(v, row, column) != on) pressKey(Qt::Key_Space);
}

}  // namespace cal::test
