#pragma once
#include <QString>

namespace cal::years {

// A study plan and a transcript both run over seven years of study, each
// shown on a page of its own; the page's name also names that year's working
// table (wprimero ... wseptimo) and is what a quick-add screen is told.
constexpr int kCount = 7;

// "primero" ... "septimo" for years 1 to 7.
QString pageName(int year);
// "Primer Año" ... "Séptimo Año".
QString caption(int year);
// 1 to 7 for a page name; 0 for any other text.
int ofPage(const QString& pageName);

}  // namespace cal::years
