#pragma once
#include <QString>

namespace cal::listings {

// The two listings share one screen family and one query; they differ in
// the rows joined, the date column and the filters.
enum class Kind { Pending, Printed };

// The four ways of laying a listing out: grouped by program or by day, or
// ungrouped in alphabetical or date order.
enum class Arrangement { ByProgram, ByDate, Alphabetical, DateOrder };

// What the listing screen's controls hold when "Imprimir" is pressed.
struct Request {
  Kind kind = Kind::Pending;
  // The date fields as typed (dd/mm/yyyy; blanks or the bare mask: empty).
  QString desde;
  QString hasta;
  // Pending listing: "Solo Analíticos Finalizados".
  bool closedOnly = false;
  // Printed listing: 0 lists every paper series.
  qint64 series = 0;
  Arrangement arrangement = Arrangement::ByProgram;
};

// The listing's title, for the window and the page heading.
QString title(Kind kind);
// The caption of each date field, as the screen shows it.
QString desdeCaption(Kind kind);
QString hastaCaption(Kind kind);
// The caption of the date box under either option.
QString dateBoxCaption(Kind kind);
// The layout file's base name for the listing and arrangement.
QString layoutName(Kind kind, Arrangement arrangement);
// The stored column that the dates filter and order: the print stamp, or the
// closing stamp when only finalised transcripts are asked for, else the
// emission date.
QString dateColumn(const Request& request);

}  // namespace cal::listings
