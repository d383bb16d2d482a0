#pragma once

class QWidget;

namespace cal::owner {

// The screens of the program, in the order they opened: the last one still
// shown and usable is the one the user works in, and owns every message box
// and dialog shown meanwhile. The window system's active window cannot tell
// that: right after a box closes, or before a screen just shown is activated,
// there is none, or it is the screen underneath.
void opened(QWidget* screen);

// The screen that owns what is shown now; the program's main window (or any
// shown window of ours) when no screen is open; null when nothing is shown.
QWidget* current();

// Ties a top-level window to the one that opened it, so the window system
// keeps it above its owner and hands the focus back there when it closes,
// without making it a child widget (a disabled owner would disable it too).
void tie(QWidget* window, QWidget* owner);

}  // namespace cal::owner
