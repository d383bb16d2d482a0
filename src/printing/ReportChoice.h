#pragma once
#include <QString>
#include <QStringList>

namespace cal::reportchoice {

// The first paper series printed as a two-page certificate.
constexpr int kTwoPageSeries = 2017;

// The layout file that prints a certificate page (1 to 4): by the paper
// form's series, the print kind and whether the establishment's forms carry a
// coupon. Empty for a page the form does not have (pages 3 and 4 of a
// two-page form) or that a partial certificate does not print.
QString file(int page, int series, bool partial, bool coupon);

// The page a layout file prints, as the viewer's caption names it
// (" Hoja 2 de Analíticos").
QString pageText(const QString& fileName);

// The eleven layout files of the certificate pages.
QStringList all();

}  // namespace cal::reportchoice
