/*
 * Maps a listing's kind, arrangement and filters to the fixed texts and names that the screen,
 * query and report share.
 */
#include "listings/ListingRequest.h"

namespace cal::listings {

QString title(Kind kind) {
  return kind == Kind::Pending ? QStringLiteral("Listado de Analíticos Pendientes")
                               : QStringLiteral("Listado de Analíticos Impresos");
}

QString desdeCaption(Kind kind) {
  return kind == Kind::Pending ? QStringLiteral("Desde Fecha  :") : QStringLiteral("Desde Fecha de Impresión :");
}

QString hastaCaption(Kind kind) {
  return kind == Kind::Pending ? QStringLiteral("Hasta Fecha :") : QStringLiteral("Hasta Fecha de Impresión :");
}

QString dateBoxCaption(Kind kind) {
  return kind == Kind::Pending ? QStringLiteral("Fecha de Alta") : QStringLiteral("Fecha de Impresión");
}

// The ending "sin" marks the ungrouped layouts: a printed listing gives "impresofech" by date and
// "impresofechsin" in date order.
QString layoutName(Kind kind, Arrangement arrangement) {
  const QString stem = kind == Kind::Pending ? QStringLiteral("pendien") : QStringLiteral("impreso");
  switch (arrangement) {
    case Arrangement::ByProgram:
      return stem + "carr";
    case Arrangement::ByDate:
      return stem + "fech";
    case Arrangement::Alphabetical:
      return stem + "carrsin";
    case Arrangement::DateOrder:
      return stem + "fechsin";
  }
  return {};
}

// The query puts this name straight into its SQL and drops rows where the column is null. Choosing
// "fechacerr" is therefore what limits a pending listing to finalised transcripts.
QString dateColumn(const Request& request) {
  if (request.kind == Kind::Printed) return QStringLiteral("impresofec");
  return request.closedOnly ? QStringLiteral("fechacerr") : QStringLiteral("fechaotor");
}

}  // namespace cal::listings
