/*
 * Maps years 1 to 7 to page names and captions through two parallel tables indexed by year minus
 * one.
 */
#include "platform/StudyYears.h"

namespace cal::years {
namespace {

const char* const kNames[kCount] = {"primero", "segundo", "tercero", "cuarto", "quinto", "sexto", "septimo"};
const char* const kCaptions[kCount] = {"Primer Año",  "Segundo Año", "Tercer Año", "Cuarto Año",
                                       "Quinto Año", "Sexto Año",   "Séptimo Año"};

}  // namespace

// The year must be 1 to 7: it is not checked before indexing.
QString pageName(int year) { return QString::fromLatin1(kNames[year - 1]); }

QString caption(int year) { return QString::fromUtf8(kCaptions[year - 1]); }

// The match is exact, capitals included.
int ofPage(const QString& name) {
  for (int year = 1; year <= kCount; ++year)
    if (name == QLatin1String(kNames[year - 1])) return year;
  return 0;
}

}  // namespace cal::years
