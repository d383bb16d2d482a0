/*
 * Remembers the opened screens and picks from them the window that owns what is shown next,
 * searching from the newest back.
 */
#include "widgets/WindowOwner.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace cal::owner {
namespace {

QList<QPointer<QWidget>>& screens() {
  static QList<QPointer<QWidget>> open;
  return open;
}

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && !w->isMinimized(); }

}  // namespace

void opened(QWidget* screen) {
  auto& open = screens();
  // Taking the screen out first moves one opened again to the end instead of listing it twice.
  open.removeIf([screen](const QPointer<QWidget>& s) { return !s || s == screen; });
  open.append(screen);
}

QWidget* current() {
  auto& open = screens();
  open.removeIf([](const QPointer<QWidget>& s) { return !s; });
  for (auto it = open.crbegin(); it != open.crend(); ++it)
    if (usable(*it)) return *it;
  if (QWidget* active = QApplication::activeWindow(); usable(active)) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (usable(w) && w->windowType() == Qt::Window) return w;
  return nullptr;
}

void tie(QWidget* window, QWidget* owner) {
  if (!window || !owner) return;
  QWidget* top = owner->window();
  // An owner never shown has no native window to be tied to.
  if (!top->windowHandle() || top == window) return;
  // Asking for the id makes Qt create the native window, as one not shown yet may have no handle
  // to set the parent on.
  window->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(top->windowHandle());
}

}  // namespace cal::owner
