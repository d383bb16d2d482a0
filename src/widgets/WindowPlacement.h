#pragma once
#include <QRect>
#include <QSize>

class QWidget;

namespace cal::placement {

// What a window's frame adds around its contents: a title bar and borders as
// the common desktops draw them.
constexpr QSize kFrame(16, 40);

// Before a window is first shown: fits it to the desktop of `over` (the part
// of the screen the taskbar leaves), centred over `over` and kept whole on
// that desktop. Without `over`, centres it on the primary screen.
void place(QWidget* window, QWidget* over);

// The same on a given desktop, centred over the frame `over`: the window
// takes the size it asked for (its resize(), else its size hint) cut to the
// desktop, never below what its layout needs; contents that cannot shrink
// enough get scroll bars.
void placeOn(QWidget* window, const QRect& desktop, const QRect& over);

// Moves a window's contents into a scroll area, so a screen taller or wider
// than the desktop can still be reached whole. Done once per window.
void scrollContents(QWidget* window);

}  // namespace cal::placement
