#pragma once
#include <QDateTime>
#include <QList>

#include "listings/DateBounds.h"
#include "listings/ListingQuery.h"
#include "listings/ListingRequest.h"
#include "platform/ReportData.h"
#include "platform/ReportLayout.h"
#include "store/Record.h"

namespace cal {
class Database;
}

namespace cal::listings {

// The rows a listing layout draws: the columns of wanaliticos and, on every
// row, what the heading and the bands print beside them: fechalist (the
// listing's date column), titulo, filtros (the filters in words), hecho (when
// the listing was made) and anulado ("ANULADO" on an annulled paper form).
// Rows handed over with std::move are consumed, not copied.
report::ReportData reportData(const Request& request, QList<Record> rows, const QDateTime& made);
// The same of the listing `build` made, read from the stored tables a block
// at a time as the report lays out and draws its pages.
report::ReportData reportData(Database& db, const Request& request, Listing listing, const QDateTime& made);

// The filters as the heading prints them.
QString filtersText(const Request& request);

// The listing's layout, from the program's own layouts. Throws cal::Error.
report::Layout layout(const Request& request);

}  // namespace cal::listings
