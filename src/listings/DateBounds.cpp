/*
 * Turns the two typed dates into the stamps that limit a listing, or into a refusal. "Desde" is
 * read first, and the first bad date ends the reading.
 */
#include "listings/DateBounds.h"

#include "platform/DateText.h"

namespace cal::listings {
namespace {

// The bare mask "  /  /    " counts as empty, as a field never typed in.
bool isBlank(const QString& text) {
  for (QChar c : text)
    if (c != ' ' && c != '/') return false;
  return true;
}

// Cuts the caption at its colon for the message: "Desde Fecha  :" becomes "Desde Fecha".
QString fieldName(const QString& caption) { return caption.section(':', 0, 0).trimmed(); }

Message refusalFor(const QString& caption) {
  return {QStringLiteral("La fecha de «%1» no es una fecha válida (dd/mm/aaaa).").arg(fieldName(caption)),
          box::Warning, QStringLiteral("Se ha producido un Error")};
}

}  // namespace

BoundsReading readBounds(const Request& request) {
  BoundsReading r;
  const QTime lastSecond(23, 59, 59);
  if (!isBlank(request.desde)) {
    const QDate d = datetext::parseDate(request.desde.trimmed());
    if (!d.isValid()) {
      r.refusal = refusalFor(desdeCaption(request.kind));
      return r;
    }
    // 01/03/2024 gives 29/02/2024 23:59:59, so midnight of 01/03 already lies above the bound.
    r.bounds.lower = datetext::stamp(d.addDays(-1), lastSecond);
  }
  if (!isBlank(request.hasta)) {
    const QDate d = datetext::parseDate(request.hasta.trimmed());
    if (!d.isValid()) {
      // The lower bound may be filled by now, so a caller must look at refusal before using the
      // bounds.
      r.refusal = refusalFor(hastaCaption(request.kind));
      return r;
    }
    r.bounds.upper = datetext::stamp(d, lastSecond);
  }
  return r;
}

}  // namespace cal::listings
