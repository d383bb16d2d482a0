/*
 * Keeps the viewer's zoom list and the arithmetic on it. The other functions work from the list
 * choices() builds, and the indexes they return are positions in it, so reordering it moves them
 * all together.
 */
#include "printing/ViewerZoom.h"

#include <algorithm>

namespace cal::viewerzoom {

QList<Choice> choices() {
  QList<Choice> out = {{"Ancho de página", Mode::FitWidth, 0}, {"Página completa", Mode::WholePage, 0}};
  for (int p : {400, 300, 200, 150, 125, 100, 75, 50, 25}) out.append({QString("%1%").arg(p), Mode::Percent, p});
  return out;
}

int normalIndex() {
  const QList<Choice> all = choices();
  for (int i = 0; i < all.size(); ++i)
    if (all[i].mode == Mode::Percent && all[i].percent == 100) return i;
  return 0;
}

// For a page of 800 x 1000 in a view of 600 x 500, the width gives 0.75 and the height 0.5; the
// whole page takes the smaller, 0.5.
double scale(const Choice& choice, const QSizeF& page, const QSizeF& view) {
  double s = choice.percent / 100.0;
  if (choice.mode != Mode::Percent && page.width() > 0 && page.height() > 0) {
    s = view.width() / page.width();
    if (choice.mode == Mode::WholePage) s = std::min(s, view.height() / page.height());
  }
  return std::max(s, 0.1);
}

// From a fitted 0.83 (83%), a step up gives 100% and a step down 75%.
int stepped(double scale, int direction) {
  const QList<Choice> all = choices();
  const int percent = qRound(scale * 100);
  // The percentages from the smallest up, so a step is the next one along.
  QList<int> order;
  for (int i = all.size() - 1; i >= 0; --i)
    if (all[i].mode == Mode::Percent) order.append(i);
  if (direction > 0) {
    for (int i : order)
      if (all[i].percent > percent) return i;
    return order.last();
  }
  for (auto i = order.rbegin(); i != order.rend(); ++i)
    if (all[*i].percent < percent) return *i;
  return order.first();
}

}  // namespace cal::viewerzoom
