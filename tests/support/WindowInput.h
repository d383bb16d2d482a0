#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace cal::test {

// Input as the window system delivers it: a click is a press and a release
// at a point of a top-level window, which Qt hit-tests, gives focus by and
// blocks behind a modal window as it would a person's; keys go to the window
// that has the keyboard focus and from there to its focus widget.

// Brings a control's window up as a window manager would when it is clicked:
// shown, drawn on the screen and, unless a modal window holds the input, the
// active one. False when the control cannot be reached at all.
inline bool reachable(QWidget* w) {
  if (!w) {
    ADD_FAILURE() << "no such control";
    return false;
  }
  QWidget* top = w->window();
  if (!w->isVisible()) {
    ADD_FAILURE() << "control " << w->objectName().toStdString() << " is not on the screen";
    return false;
  }
  if (!QTest::qWaitForWindowExposed(top)) {
    ADD_FAILURE() << "window " << top->objectName().toStdString() << " is never drawn";
    return false;
  }
  QWidget* modal = QApplication::activeModalWidget();
  const bool blocked = modal && modal != top && !modal->isAncestorOf(top);
  if (!blocked && QApplication::activeWindow() != top && !(top->windowFlags() & Qt::Popup)) {
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top)) ADD_FAILURE() << "window " << top->objectName().toStdString() << " is never active";
  }
  return true;
}

// A point of a control in its top-level window's coordinates.
inline QPoint inWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

inline void clickAt(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!reachable(w)) return;
  QTest::mouseClick(w->window()->windowHandle(), button, modifiers, inWindow(w, at));
}

inline void doubleClickAt(QWidget* w, QPoint at) {
  if (!reachable(w)) return;
  QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(w, at));
}

// Where a person clicks a control: a check box or a radio button on its
// mark, anything else in its middle.
inline QPoint target(QWidget* w) {
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(w);
    const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
    return w->style()->subElementRect(element, &option, w).center();
  }
  return w->rect().center();
}

inline void clickOn(QWidget* w) {
  if (w) clickAt(w, target(w));
  else ADD_FAILURE() << "no such control";
}

// Keys to the window with the keyboard focus.
inline void pressKey(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(static_cast<QWindow*>(nullptr), Qt::Key(k), modifiers);
}

// Types a text key by key, as a keyboard sends it.
inline void typeKeys(const QString& text) {
  for (const QChar c : text) {
    const Qt::Key code = c.unicode() > 31 && c.unicode() < 127 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, static_cast<QWindow*>(nullptr), code, QString(c), Qt::NoModifier);
  }
}

}  // namespace cal::test
