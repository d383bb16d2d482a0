#pragma once
#include <QList>

#include "listings/DateBounds.h"
#include "listings/ListingRequest.h"
#include "store/Record.h"

namespace cal {
class Database;
}

namespace cal::listings {

// A listing's rows in its order, by their keys: each header's rowid and, in
// a listing of printed transcripts, its print record's. Only the keys are
// held, so a long listing is not copied; its rows are read from the stored
// tables a page at a time as the report draws them.
struct Listing {
  Kind kind = Kind::Pending;
  QList<qint64> headers, prints;
  qint64 size() const { return headers.size(); }
};

// The listing of the principal establishment (cue, anexo of its copy
// wprincipal). Every look-up is an inner join, so a header without its
// program, document type, establishment or copy kind is left out; withdrawn
// rows are listed like the others. Names sort in Spanish order.
Listing build(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
              const QString& anexo);

// The listing's rows (records of table()) in its order, read from the stored
// tables; `count` of them after the first `first`. A transcript deleted since
// the listing was made is left out.
QList<Record> listed(Database& db, const Listing& listing);
QList<Record> listed(Database& db, const Listing& listing, int first, int count);

// Builds the listing and returns its rows.
QList<Record> run(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
                  const QString& anexo);

// The principal establishment's key as its copy wprincipal holds it; empty
// when the copy has no row.
struct Key {
  QString cue, anexo;
};
Key principalKey(Database& db);

}  // namespace cal::listings
