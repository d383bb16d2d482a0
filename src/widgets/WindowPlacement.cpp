/*
 * Fits a window to the desktop and centres it over another window, or on the desktop when there is
 * none. If even its smallest size is too large, its contents move into a scroll area. The size
 * first asked for and that move are kept as window properties, so a window can be placed
 * repeatedly.
 */
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace cal::placement {
namespace {

bool fits(const QSize& size, const QSize& room) { return size.width() <= room.width() && size.height() <= room.height(); }

// The size the screen asked for before it was first fitted, so a later
// placement on a larger desktop gives it back.
QSize asked(QWidget* window) {
  const QVariant kept = window->property("cal_askedSize");
  if (kept.isValid()) return kept.toSize();
  // Without an explicit resize, size() is only Qt's default, so the layout's hint is used.
  const QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
  window->setProperty("cal_askedSize", size);
  return size;
}

}  // namespace

void scrollContents(QWidget* window) {
  QLayout* contents = window->layout();
  if (!contents || window->property("cal_scrolled").toBool()) return;
  window->setProperty("cal_scrolled", true);
  auto* inner = new QWidget;
  inner->setObjectName("contenidoDesplazable");
  inner->setLayout(contents);  // takes the layout, and its widgets, from the window
  auto* area = new QScrollArea(window);
  area->setObjectName("desplazamientoVentana");
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(inner);
  // Possible only now that the old layout has gone to inner, since a widget holds one layout at a
  // time.
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(area);
}

void placeOn(QWidget* window, const QRect& desktop, const QRect& over) {
  const QSize room = (desktop.size() - kFrame).expandedTo(QSize(0, 0));
  const QSize wanted = asked(window);
  if (!fits(window->minimumSizeHint(), room)) scrollContents(window);
  // The minimum has the last word: 1000x900 wanted in a room of 1280x700 gives 1000x700, unless
  // the minimum is larger.
  const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSizeHint());
  window->resize(size);

  QRect frame(QPoint(0, 0), size + kFrame);
  frame.moveCenter(over.isValid() ? over.center() : desktop.center());
  // QRect's right() is the last pixel inside, hence the + 1: on a desktop from 0 to 1279 a frame
  // 500 wide starts at 780 at most. The outer qMax keeps the left edge visible when the frame is
  // too wide.
  frame.moveLeft(qMax(desktop.left(), qMin(frame.left(), desktop.right() + 1 - frame.width())));
  frame.moveTop(qMax(desktop.top(), qMin(frame.top(), desktop.bottom() + 1 - frame.height())));
  window->move(frame.topLeft());
}

void place(QWidget* window, QWidget* over) {
  QScreen* screen = over ? over->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  placeOn(window, screen->availableGeometry(), over ? over->window()->frameGeometry() : QRect());
}

}  // namespace cal::placement
