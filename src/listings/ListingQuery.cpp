#include "listings/ListingQuery.h"

#include <QCollator>
#include <algorithm>
#include <optional>

#include "listings/ListingTable.h"
#include "store/BulkInsert.h"
#include "store/Database.h"

namespace cal::listings {
namespace {

QString selectSql(const Request& request) {
  const bool printed = request.kind == Kind::Printed;
  QStringList cols;
  for (const QString& f : schema::table("alumnos").fieldNames()) cols.append("a." + f);
  cols << "c.descripci1" << "t.descrip" << "e.descripcio" << "k.descrip";
  if (printed) cols << "i.papelserie" << "i.papelnumer" << "i.anuladofec" << "i.impresofec";
  // The column name comes from a fixed set, never from what was typed.
  const QString date = (printed ? "i." : "a.") + dateColumn(request);
  QString sql = "SELECT " + cols.join(", ") +
                " FROM alumnos a"
                " JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera"
                " JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
                " JOIN establecimientos e ON e.cue = a.cue AND e.anexo = a.anexo";
  if (printed)
    // nrotitulo is not compared: every print record of the student's program.
    sql += " JOIN impresiones i ON i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc"
           " AND i.documento = a.documento AND i.carrera = a.carrera"
           " JOIN copias k ON k.codigo = i.cod_copia";
  else
    sql += " JOIN copias k ON k.codigo = a.copia";
  sql += " WHERE a.cue = ? AND a.anexo = ? AND " + date + " IS NOT NULL";
  if (printed)
    sql += " AND (? = 0 OR i.papelserie = ?)";
  else
    sql += " AND a.fechaimpr IS NULL";
  // A calendar date reads as its midnight beside the stamps of the bounds.
  sql += " AND (? IS NULL OR datetime(" + date + ") >= ?) AND (? IS NULL OR datetime(" + date + ") <= ?)";
  sql += printed ? " ORDER BY a.rowid, i.rowid" : " ORDER BY a.rowid";
  return sql;
}

QVariant stampParam(const QDateTime& t) {
  return t.isValid() ? QVariant(t.toString("yyyy-MM-dd hh:mm:ss")) : QVariant();
}

// The listing's order: program title, then surname and names; or the date
// column, then the names; or the names; or the date alone. Ties keep the
// stored order. Sort keys are made once per row: comparing through the
// collator on every step costs most of a large listing's time.
void sortRows(QList<Record>& rows, const Request& request) {
  QCollator es{QLocale(QLocale::Spanish, QLocale::Spain)};
  es.setCaseSensitivity(Qt::CaseInsensitive);
  const QString date = dateColumn(request);
  const bool byProgram = request.arrangement == Arrangement::ByProgram;
  const bool byDate = request.arrangement == Arrangement::ByDate || request.arrangement == Arrangement::DateOrder;
  const bool byNames = request.arrangement != Arrangement::DateOrder;
  struct Keyed {
    QDateTime date;
    std::optional<QCollatorSortKey> program, surname, names;
    int index;
  };
  QList<Keyed> keyed;
  keyed.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    const Record& r = rows[i];
    Keyed k{byDate ? r.value(date).toDateTime() : QDateTime(), {}, {}, {}, i};
    if (byProgram) k.program = es.sortKey(r.text("descarrera"));
    if (byNames) {
      k.surname = es.sortKey(r.text("apellido"));
      k.names = es.sortKey(r.text("nombres"));
    }
    keyed.append(std::move(k));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (byProgram) {
      if (const int c = a.program->compare(*b.program)) return c < 0;
    }
    if (byDate && a.date != b.date) return a.date < b.date;
    if (byNames) {
      if (const int c = a.surname->compare(*b.surname)) return c < 0;
      if (const int c = a.names->compare(*b.names)) return c < 0;
    }
    return false;
  });
  QList<Record> sorted;
  sorted.reserve(rows.size());
  for (const Keyed& k : keyed) sorted.append(rows[k.index]);
  rows = std::move(sorted);
}

}  // namespace

QList<Record> run(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
                  const QString& anexo) {
  const schema::Table& def = table(request.kind);
  QVariantList params{cue, anexo};
  if (request.kind == Kind::Printed) params << request.series << request.series;
  const QVariant lower = stampParam(bounds.lower), upper = stampParam(bounds.upper);
  params << lower << lower << upper << upper;
  const QList<QVariantList> stored = db.rows(selectSql(request), params);
  QList<Record> rows;
  rows.reserve(stored.size());
  for (const QVariantList& values : stored) rows.append(Record(def, values));
  sortRows(rows, request);

  Database::Transaction tx(db);
  db.dropTable("work.wanaliticos");
  db.createTable(def, "wanaliticos", "work");
  BulkInsert insert(db, "work.wanaliticos", def);
  for (const Record& r : rows) insert.add(r);
  tx.commit();
  return rows;
}

Key principalKey(Database& db) {
  const QList<QVariantList> r = db.rows("SELECT cue, anexo FROM work.wprincipal ORDER BY rowid LIMIT 1");
  if (r.isEmpty()) return {};
  return {r[0][0].toString(), r[0][1].toString()};
}

}  // namespace cal::listings
