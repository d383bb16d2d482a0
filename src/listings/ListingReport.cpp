/*
 * Turns a listing into what the report draws: rows of values under named columns, plus the layout
 * chosen by kind and arrangement. Each row is the record's own values followed by five more, so
 * reportColumns and reportRows must agree on their order. One reportData takes rows already read;
 * the other keeps the listing's keys and makes its rows block by block through the same
 * reportRows, so both yield the same columns.
 */
#include "listings/ListingReport.h"

#include "listings/ListingQuery.h"
#include "listings/ListingTable.h"
#include "platform/DateText.h"
#include "platform/Paths.h"
#include "platform/ReportLayoutParser.h"

namespace cal::listings {
namespace {

QString dateWords(const Request& request) {
  if (request.kind == Kind::Printed) return QStringLiteral("Fecha de impresión");
  return request.closedOnly ? QStringLiteral("Fecha de cierre") : QStringLiteral("Fecha de otorgamiento");
}

QString range(const Request& request) {
  const QDate from = datetext::parseDate(request.desde), to = datetext::parseDate(request.hasta);
  if (from.isValid() && to.isValid())
    return QStringLiteral("desde %1 hasta %2").arg(datetext::date(from), datetext::date(to));
  if (from.isValid()) return QStringLiteral("desde %1").arg(datetext::date(from));
  if (to.isValid()) return QStringLiteral("hasta %1").arg(datetext::date(to));
  return QStringLiteral("todas");
}

}  // namespace

QString filtersText(const Request& request) {
  QStringList parts{dateWords(request) + ": " + range(request)};
  if (request.kind == Kind::Pending)
    parts << (request.closedOnly ? QStringLiteral("Solo Analíticos Finalizados")
                                 : QStringLiteral("Analíticos abiertos y finalizados"));
  else
    parts << (request.series == 0 ? QStringLiteral("Serie: todas") : QStringLiteral("Serie: %1").arg(request.series));
  return parts.join(QStringLiteral(" - "));
}

namespace {

QStringList reportColumns(const Request& request) {
  QStringList columns = table(request.kind).fieldNames();
  // Names and values are paired by position: if the table had 40 fields, "fechalist" would be
  // index 40 and "anulado" index 44, the order in which reportRows appends them.
  columns << "fechalist" << "titulo" << "filtros" << "hecho" << "anulado";
  return columns;
}

// Each row's values move into the report's row: a long listing is not held
// twice while its report is made.
QList<QVariantList> reportRows(const Request& request, QList<Record> rows, const QDateTime& made) {
  const QString date = dateColumn(request);
  const QString filters = filtersText(request);
  const QString madeText = made.toString("dd/MM/yyyy HH:mm");
  QList<QVariantList> values;
  values.reserve(rows.size());
  for (Record& r : rows) {
    // This and the listed date are read before takeValues moves the values out of the record. The
    // kind is tested first because only the printed listing's table adds "anuladofec".
    const bool annulled = request.kind == Kind::Printed && r.stamp("anuladofec").isValid();
    const QVariant listedDate = r.value(date);
    QVariantList v = r.takeValues();
    // Room for exactly the five: appending would grow every row's list by half
    // again, which over a long listing costs more than the rows themselves.
    v.reserve(v.size() + 5);
    v << listedDate << title(request.kind) << filters << madeText << (annulled ? QStringLiteral("ANULADO") : QString());
    values.append(std::move(v));
  }
  return values;
}

}  // namespace

report::ReportData reportData(const Request& request, QList<Record> rows, const QDateTime& made) {
  return report::ReportData(reportColumns(request), reportRows(request, std::move(rows), made));
}

report::ReportData reportData(Database& db, const Request& request, Listing listing, const QDateTime& made) {
  const int rows = int(listing.size());
  // The lambda keeps db by reference, so the database must outlive the report data. It holds its
  // own request, time and listing, so every block carries the same filters and time.
  return report::ReportData(reportColumns(request), rows,
                            [&db, request, made, listing = std::move(listing)](int first, int count) {
                              return reportRows(request, listed(db, listing, first, count), made);
                            });
}

report::Layout layout(const Request& request) {
  return report::loadLayout(paths::resource("reports/" + layoutName(request.kind, request.arrangement) + ".rpt"));
}

}  // namespace cal::listings
