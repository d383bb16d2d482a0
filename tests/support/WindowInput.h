#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace cal::test {

// User steps sent through the window system, as a person gives them.

// A left click on the middle of `w` (or at `at`, in w's coordinates).
inline void clickOn(QWidget* w, QPoint at = {}) {
  if (at.isNull()) at = w->rect().center();
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), at));
}

// A key pressed where the focus is.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* at = QApplication::focusWidget();
  if (!at) at = QApplication::activeWindow();
  if (at) QTest::keyClick(at, key, modifiers);
}

// The window system giving the focus to `w`'s window, as a click into it or
// Alt+Tab does.
inline void giveFocusTo(QWidget* w) {
  w->window()->windowHandle()->requestActivate();
  QApplication::processEvents();
}

// The focus leaving the program for a window that is none of ours: another
// program, or the window manager holding it while a title bar is dragged.
class ForeignWindow {
 public:
  ForeignWindow() {
    window_.resize(50, 50);
    window_.show();
  }
  void takeFocus() {
    window_.requestActivate();
    QApplication::processEvents();
  }

 private:
  QWindow window_;
};

}  // namespace cal::test
