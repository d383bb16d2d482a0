#pragma once
#include <QDateTime>
#include <optional>

#include "listings/ListingRequest.h"
#include "platform/Messages.h"

namespace cal::listings {

// The stamps a listing's date column must lie between, both included; a null
// bound leaves its side open.
struct DateBounds {
  QDateTime lower;  // 23:59:59 on the day before "Desde"
  QDateTime upper;  // 23:59:59 on "Hasta"
};

// Reads the two date fields. Each filled field bounds its own side, so a
// lone "Desde" lists from that day on. A field whose text is no real date
// (the mask lets any character through) is refused with a message naming it.
struct BoundsReading {
  DateBounds bounds;
  Refusal refusal;
};
BoundsReading readBounds(const Request& request);

}  // namespace cal::listings
