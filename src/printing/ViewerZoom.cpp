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

double scale(const Choice& choice, const QSizeF& page, const QSizeF& view) {
  double s = choice.percent / 100.0;
  if (choice.mode != Mode::Percent && page.width() > 0 && page.height() > 0) {
    s = view.width() / page.width();
    if (choice.mode == Mode::WholePage) s = std::min(s, view.height() / page.height());
  }
  return std::max(s, 0.1);
}

}  // namespace cal::viewerzoom
