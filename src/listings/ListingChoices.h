#pragma once
#include <optional>

#include "listings/ListingRequest.h"
#include "platform/Messages.h"

namespace cal::listings {

// The choice controls of a listing screen: the option pair "Agrupar por" /
// "Sin Agrupar" and, under each, a pair of boxes that switch each other.
struct ListingChoices {
  bool grouped = true;  // "Agrupar por" chosen, else "Sin Agrupar"
  bool carrera = false, fecha = false;        // under "Agrupar por"
  bool alfabetico = false, fechaemi = false;  // under "Sin Agrupar"

  enum class Box { Carrera, Fecha, Alfabetico, Fechaemi };

  // Choosing an option clears and locks the other option's boxes and leaves
  // its own boxes as they were.
  void chooseGrouped(bool grouped);
  // A click that leaves a box ticked or not: its partner takes the opposite,
  // so once a pair has been clicked exactly one of it is ticked.
  void setBox(Box box, bool ticked);
  bool enabled(Box box) const;

  // The arrangement chosen, or the message that none is.
  struct Reading {
    Arrangement arrangement = Arrangement::ByProgram;
    Refusal refusal;
  };
  Reading read() const;
};

}  // namespace cal::listings
