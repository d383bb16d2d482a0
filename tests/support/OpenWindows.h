#pragma once
#include <QApplication>
#include <QList>
#include <QWidget>

namespace cal::test {

// The screens a test opened are top-level windows: these find the one that is
// showing, by its system name or by its class, or null.
inline QWidget* openWindow(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

template <class T>
QList<T*> openWindows() {
  QList<T*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) out.append(s);
  return out;
}

template <class T>
T* openWindow() {
  const QList<T*> open = openWindows<T>();
  return open.isEmpty() ? nullptr : open.first();
}

}  // namespace cal::test
