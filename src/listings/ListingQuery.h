#pragma once
#include <QList>

#include "listings/DateBounds.h"
#include "listings/ListingRequest.h"
#include "store/Record.h"

namespace cal {
class Database;
}

namespace cal::listings {

// Rebuilds the working table wlistadop (pending) or wlistadoi (printed) for a listing of the principal
// establishment (cue, anexo of its copy wprincipal), the keys of its rows in
// the listing's order, and returns how many it holds. Every look-up is an inner
// join, so a header without its program, document type, establishment or
// copy kind is left out; withdrawn rows are listed like the others. Names
// sort in Spanish order.
qint64 build(Database& db, const Request& request, const DateBounds& bounds, const QString& cue, const QString& anexo);

// The listing's rows (records of table()) in its order, read from the stored
// tables; `count` of them after the first `first`.
QList<Record> listed(Database& db, Kind kind);
QList<Record> listed(Database& db, Kind kind, int first, int count);

// Builds the working table and returns its rows.
QList<Record> run(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
                  const QString& anexo);

// The principal establishment's key as its copy wprincipal holds it; empty
// when the copy has no row.
struct Key {
  QString cue, anexo;
};
Key principalKey(Database& db);

}  // namespace cal::listings
