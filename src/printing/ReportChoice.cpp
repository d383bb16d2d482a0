/*
 * Chooses the layout file for a certificate page and, the other way round, names the page from a
 * file name. The names in the three functions must agree: a layout that file() returns but all()
 * lacks would not be among those ReportFolder installs.
 */
#include "printing/ReportChoice.h"

namespace cal::reportchoice {

QString file(int page, int series, bool partial, bool coupon) {
  const bool twoPage = series >= kTwoPageSeries;
  switch (page) {
    // The partial kind has its own page 1 only on a two-page form; before series 2017 both kinds
    // share one layout.
    case 1: return twoPage ? (partial ? "Analitico1_unico_p.rpt" : "Analitico1_unico.rpt") : "Analitico1.rpt";
    case 2:
      if (twoPage) return partial ? "Analitico2_unico_p.rpt" : "Analitico2_unico.rpt";
      return partial ? "Analitico2_p.rpt" : "Analitico2.rpt";
    case 3:
    case 4:
      if (twoPage || partial) return {};
      // Page 3 of series 2015 without a coupon gives "Analitico3_n.rpt", with one
      // "Analitico3.rpt".
      return QString("Analitico%1%2.rpt").arg(page).arg(coupon ? "" : "_n");
    default: return {};
  }
}

QString pageText(const QString& fileName) {
  static const QStringList first = {"Analitico1.rpt", "Analitico1_unico.rpt", "Analitico1_unico_p.rpt"};
  static const QStringList second = {"Analitico2.rpt", "Analitico2_p.rpt", "Analitico2_unico.rpt",
                                     "Analitico2_unico_p.rpt"};
  static const QStringList third = {"Analitico3.rpt", "Analitico3_n.rpt"};
  // Page 4 is the fallback, so its layouts need no list, and an unknown name is captioned as page
  // 4 too.
  int page = 4;
  if (first.contains(fileName)) page = 1;
  else if (second.contains(fileName)) page = 2;
  else if (third.contains(fileName)) page = 3;
  return QString(" Hoja %1 de Analíticos").arg(page);
}

QStringList all() {
  return {"Analitico1.rpt",       "Analitico1_unico.rpt", "Analitico1_unico_p.rpt", "Analitico2.rpt",
          "Analitico2_p.rpt",     "Analitico2_unico.rpt", "Analitico2_unico_p.rpt", "Analitico3.rpt",
          "Analitico3_n.rpt",     "Analitico4.rpt",       "Analitico4_n.rpt"};
}

}  // namespace cal::reportchoice
