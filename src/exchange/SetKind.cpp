/*
 * Holds the fixed descriptions of the two kinds of set, each built at its first request and shared
 * by every later caller as a constant reference that stays valid until the program ends.
 */
#include "exchange/SetKind.h"

#include "exchange/ExchangeFiles.h"

namespace cal::exchange {

const SetKind& SetKind::forPrinting() {
  // Values follow the order of the struct's fields; the closing true makes this the kind that
  // marks exports.
  static const SetKind k{kPrintPrefix, "Para Imprimir",
                         " Se han copiado los archivos : PIM_ALUMNOS.TXT ,PIM_ESTABLECIMIENTOS.TXT ,PIM_CARRERAS.TXT "
                         ",PIM_ASIGNATURAS.TXT,PIM_ANALITICOS.TXT,PIM_IMPRESIONES.TXT,PIM_CONDICION.TXT,PIM_GRILLAESTABLE."
                         "TXT,PIM_TIPOCALI.TXT y PIM_TIPODOC.TXT",
                         true};
  return k;
}

const SetKind& SetKind::forAuthority() {
  static const SetKind k{kAuthorityPrefix, "Organismo Superior",
                         " Se han copiado los archivos : AOS_ALUMNOS, AOS_ESTABLECIMIENTOS, AOS_CARRERAS, "
                         "AOS_ASIGNATURAS, AOS_ANALITICOS, AOS_IMPRESIONES, AOS_CONDICION, AOS_GRILLAESTABLE, "
                         "AOS_TIPOCALI y AOS_TIPODOC en formato .TXT",
                         false};
  return k;
}

}  // namespace cal::exchange
