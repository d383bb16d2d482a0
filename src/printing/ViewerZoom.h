#pragma once
#include <QList>
#include <QSizeF>
#include <QString>

namespace cal::viewerzoom {

// How the viewer sizes the page it shows: a fixed percentage of the paper's
// real size, or whatever fits the window's width or the whole page.
enum class Mode { Percent, FitWidth, WholePage };

struct Choice {
  QString text;  // as the zoom list shows it
  Mode mode = Mode::Percent;
  int percent = 100;
};

// The zoom list, largest first, "fit" choices on top.
QList<Choice> choices();
// Where 100% stands in choices().
int normalIndex();

// The scale (1 = real size) at which a page of `page` (real size, in screen
// pixels) is shown in a view of `view` pixels; never below a tenth, so a
// window shrunk to nothing still draws a page.
double scale(const Choice& choice, const QSizeF& page, const QSizeF& view);

// The percentage choice one step larger (direction > 0) or smaller than the
// scale shown now, which may be a fitted one; the largest or smallest
// percentage stays where it is.
int stepped(double scale, int direction);

}  // namespace cal::viewerzoom
