#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace cal::test::input {

// A screen's window shown, exposed and active, so that clicks and keys sent
// to it reach its widgets as a person's would.
inline void activate(QWidget* w) {
  QWidget* top = w->window();
  if (!top->isVisible()) top->show();
  top->raise();
  top->activateWindow();
  (void)QTest::qWaitForWindowActive(top->windowHandle(), 1000);
}

// A left click at a point of the widget (its centre unless told), sent to its
// window at the mapped position.
inline void clickAt(QWidget* w, QPoint at = {}) {
  activate(w);
  QWidget* top = w->window();
  const QPoint local = at.isNull() ? w->rect().center() : at;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, local));
  QApplication::processEvents();
}

// A click on a grid's cell.
inline void clickCell(QAbstractItemView* v, int row, int column) {
  const QModelIndex i = v->model()->index(row, column);
  v->scrollTo(i);
  clickAt(v->viewport(), v->visualRect(i).center());
}

// Keys typed into the window that has the focus.
inline QWindow* focusWindow() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->window()->windowHandle() : QGuiApplication::focusWindow();
}
inline void keys(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClick(focusWindow(), c.toLatin1());
    QApplication::processEvents();
  }
}
inline void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
  QTest::keyClick(focusWindow(), k, m);
  QApplication::processEvents();
}

}  // namespace cal::test::input
