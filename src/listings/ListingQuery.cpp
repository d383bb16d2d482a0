#include "listings/ListingQuery.h"

#include <QCollator>
#include <algorithm>

#include "listings/ListingTable.h"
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
// stored order.
void sortRows(QList<Record>& rows, const Request& request) {
  QCollator es{QLocale(QLocale::Spanish, QLocale::Spain)};
  es.setCaseSensitivity(Qt::CaseInsensitive);
  const QString date = dateColumn(request);
  auto byText = [&es](const Record& a, const Record& b, const char* f) { return es.compare(a.text(f), b.text(f)); };
  auto byDate = [&date](const Record& a, const Record& b) {
    const QVariant x = a.value(date), y = b.value(date);
    const QDateTime dx = x.toDateTime(), dy = y.toDateTime();
    return dx < dy ? -1 : (dy < dx ? 1 : 0);
  };
  auto byNames = [&](const Record& a, const Record& b) {
    const int c = byText(a, b, "apellido");
    return c != 0 ? c : byText(a, b, "nombres");
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const Record& a, const Record& b) {
    int c = 0;
    switch (request.arrangement) {
      case Arrangement::ByProgram:
        c = byText(a, b, "descarrera");
        if (c == 0) c = byNames(a, b);
        break;
      case Arrangement::ByDate:
        c = byDate(a, b);
        if (c == 0) c = byNames(a, b);
        break;
      case Arrangement::Alphabetical:
        c = byNames(a, b);
        break;
      case Arrangement::DateOrder:
        c = byDate(a, b);
        break;
    }
    return c < 0;
  });
}

}  // namespace

QList<Record> run(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
                  const QString& anexo) {
  const schema::Table& def = table(request.kind);
  QVariantList params{cue, anexo};
  if (request.kind == Kind::Printed) params << request.series << request.series;
  const QVariant lower = stampParam(bounds.lower), upper = stampParam(bounds.upper);
  params << lower << lower << upper << upper;
  QList<Record> rows;
  for (const QVariantList& values : db.rows(selectSql(request), params)) {
    Record r(def);
    for (int i = 0; i < values.size(); ++i) r.setAt(i, values[i]);
    rows.append(r);
  }
  sortRows(rows, request);

  Database::Transaction tx(db);
  db.dropTable("work.wanaliticos");
  db.createTable(def, "wanaliticos", "work");
  for (const Record& r : rows) db.insert("work.wanaliticos", r);
  tx.commit();
  return rows;
}

Key principalKey(Database& db) {
  const QList<QVariantList> r = db.rows("SELECT cue, anexo FROM work.wprincipal ORDER BY rowid LIMIT 1");
  if (r.isEmpty()) return {};
  return {r[0][0].toString(), r[0][1].toString()};
}

}  // namespace cal::listings
