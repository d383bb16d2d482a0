/*
 * Keeps the state of a listing's options and boxes and turns it into one arrangement. read looks
 * only at the pair under the chosen option and refuses while neither box is ticked, as at the
 * start.
 */
#include "listings/ListingChoices.h"

namespace cal::listings {

void ListingChoices::chooseGrouped(bool g) {
  grouped = g;
  if (grouped)
    alfabetico = fechaemi = false;
  else
    carrera = fecha = false;
}

// Writes both boxes of a pair, so unticking Carrera ticks Fecha. It does not look at grouped: a
// call for a locked box changes it too.
void ListingChoices::setBox(Box box, bool ticked) {
  switch (box) {
    case Box::Carrera:
      carrera = ticked, fecha = !ticked;
      break;
    case Box::Fecha:
      fecha = ticked, carrera = !ticked;
      break;
    case Box::Alfabetico:
      alfabetico = ticked, fechaemi = !ticked;
      break;
    case Box::Fechaemi:
      fechaemi = ticked, alfabetico = !ticked;
      break;
  }
}

// With grouped false, Carrera gives true == false, so locked, and Alfabetico false == false, so
// enabled.
bool ListingChoices::enabled(Box box) const {
  const bool underGrouped = box == Box::Carrera || box == Box::Fecha;
  return underGrouped == grouped;
}

ListingChoices::Reading ListingChoices::read() const {
  Reading r;
  if (grouped) {
    if (carrera)
      r.arrangement = Arrangement::ByProgram;
    else if (fecha)
      r.arrangement = Arrangement::ByDate;
    else
      r.refusal = Message{QStringLiteral("Debe seleccionar Forma de Agrupamiento"), box::Information,
                          QStringLiteral("Tipo de listado")};
  } else {
    if (alfabetico)
      r.arrangement = Arrangement::Alphabetical;
    else if (fechaemi)
      r.arrangement = Arrangement::DateOrder;
    else
      r.refusal = Message{QStringLiteral("Debe seleccionar Ordenamiento"), box::Information,
                          QStringLiteral("Tipo de Listado")};
  }
  return r;
}

}  // namespace cal::listings
