#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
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
inline void clickAt(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A control on a page of tabs not in front is reached by clicking its tab.
inline void bringPageForward(QWidget* w) {
  for (QWidget* page = w; page && !page->isWindow(); page = page->parentWidget()) {
    auto* tabs = page->parentWidget() ? qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()) : nullptr;
    if (!tabs || tabs->indexOf(page) < 0 || tabs->currentWidget() == page) continue;
    bringPageForward(tabs);
    if (auto* bar = tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
      clickAt(bar, bar->tabRect(tabs->indexOf(page)).center());
  }
}

inline bool reachable(QWidget* w) {
  if (!w) {
    ADD_FAILURE() << "no such control";
    return false;
  }
  QWidget* top = w->window();
  if (!w->isVisible() && top->isVisible()) bringPageForward(w);
  if (!w->isVisible()) {
    ADD_FAILURE() << "control " << w->objectName().toStdString() << " is not on the screen";
    return false;
  }
  // Waiting lets the window system catch up, which may close the window
  // (a search left meanwhile): that is told, not clicked into.
  const QPointer<QWidget> control(w), window(top);
  const auto gone = [&] {
    if (control) return false;
    ADD_FAILURE() << "the control's window closed before it was reached";
    return true;
  };
  const bool exposed = QTest::qWaitFor([&] { return !window || (window->windowHandle() && window->windowHandle()->isExposed()); });
  if (gone()) return false;
  if (!exposed) {
    ADD_FAILURE() << "window " << top->objectName().toStdString() << " is never drawn";
    return false;
  }
  QWidget* modal = QApplication::activeModalWidget();
  const bool blocked = modal && modal != top && !modal->isAncestorOf(top);
  if (!blocked && (QApplication::activeWindow() != top || QGuiApplication::focusWindow() != top->windowHandle()) &&
      top->windowType() != Qt::Popup) {
    top->activateWindow();
    // Not isActiveWindow(): a window shares it with the windows it owns.
    const bool active = QTest::qWaitFor([&] { return !window || QApplication::activeWindow() == window; });
    if (gone()) return false;
    if (!active) ADD_FAILURE() << "window " << top->objectName().toStdString() << " is never active";
  }
  return true;
}

// The user brings another window to the front (a click on its title bar or
// on the task bar): the window that had the keyboard loses it.
inline void bringToFront(QWidget* window) { reachable(window); }

// A point of a control in its top-level window's coordinates.
inline QPoint inWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

inline void clickAt(QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!reachable(w)) return;
  QTest::mouseClick(w->window()->windowHandle(), button, modifiers, inWindow(w, at));
}

// A turn of the wheel (120 a notch, up positive) over a point of a control,
// handed to its top-level window as the window system hands it, so that Qt
// finds the widget under the pointer and lets it propagate as it would.
inline void wheelAt(QWidget* w, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!reachable(w)) return;
  QWindow* window = w->window()->windowHandle();
  const QPointF local = inWindow(w, at);
  QWheelEvent e(local, window->mapToGlobal(local), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  // Marked as coming from the window system: only such a wheel event goes
  // on to the parents of a widget that does not take it.
  QSpontaneKeyEvent::setSpontaneous(&e);
  // notify(), not sendEvent(), which would clear the mark.
  qApp->notify(window, &e);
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
  if (reachable(w)) clickAt(w, target(w));
}

// Keys to the window with the keyboard focus.
inline QWindow* keyboardWindow() {
  if (QWindow* w = QGuiApplication::focusWindow()) return w;
  ADD_FAILURE() << "no window has the keyboard; the active one is "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
  return nullptr;
}

inline void pressKey(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (QWindow* w = keyboardWindow()) QTest::keyClick(w, Qt::Key(k), modifiers);
}

// Types a text key by key, as a keyboard sends it.
inline void typeKeys(const QString& text) {
  for (const QChar c : text) {
    const Qt::Key code = c.unicode() > 31 && c.unicode() < 127 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    if (QWindow* w = keyboardWindow()) QTest::sendKeyEvent(QTest::Click, w, code, QString(c), Qt::NoModifier);
  }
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
