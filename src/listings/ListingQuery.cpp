#include "listings/ListingQuery.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "listings/ListingTable.h"
#include "store/CodeSet.h"
#include "store/Database.h"
#include "store/KeyList.h"
#include "store/NameRanks.h"
#include "store/StoredRow.h"

namespace cal::listings {
namespace {

// The look-ups every listed row needs after its header a. `join` is how
// they join: the reading of a page of rows names the order of its loops
// with CROSS JOIN.
QString lookups(bool printed, const QString& join, const QString& link) {
  QString sql = join + " carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera" + join +
                " tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc" + join +
                " establecimientos e ON e.cue = a.cue AND e.anexo = a.anexo";
  if (printed)
    sql += join + " impresiones i ON " + link + join + " copias k ON k.codigo = i.cod_copia";
  else
    sql += join + " copias k ON k.codigo = a.copia";
  return sql;
}

// The rows that pass the filters, each as its key and the few values that
// order it; the order they come in does not matter, as their sort ends on
// their keys.
QString keySql(const Request& request) {
  const bool printed = request.kind == Kind::Printed;
  // The column name comes from a fixed set, never from what was typed.
  const QString date = (printed ? "i." : "a.") + dateColumn(request);
  // nrotitulo is not compared: every print record of the student's program.
  const QString print =
      "i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc"
      " AND i.documento = a.documento AND i.carrera = a.carrera";
  QString sql;
  if (printed) {
    sql = "SELECT a.rowid, i.rowid, a.apellido, a.nombres, c.descripci1, " + date + " FROM alumnos a" +
          lookups(true, " JOIN", print) + " WHERE a.cue = ?1 AND a.anexo = ?2 AND " + date + " IS NOT NULL";
  } else {
    // The school's rows not yet printed, from their look-up alone, which
    // holds every value read here; by their names, as it holds them, so
    // that a name read again is known at once. The codes of the program,
    // document type and copy kind are checked by the caller against their
    // lists, each read once (see Catalogues), and the school only once;
    // the program's title is read only for a listing by program.
    const QString program = request.arrangement == Arrangement::ByProgram
                                ? "(SELECT c.descripci1 FROM carreras c WHERE c.cue = a.cue AND c.anexo = a.anexo AND "
                                  "c.codigo = a.carrera)"
                                : "NULL";
    sql = "SELECT a.rowid, NULL, a.apellido, a.nombres, " + program + ", " + date +
          ", a.carrera, a.tipodoc, a.copia FROM alumnos a INDEXED BY alumnos_pendiente WHERE a.cue = ?1 AND "
          "a.anexo = ?2 AND " + date +
          " IS NOT NULL AND EXISTS (SELECT 1 FROM establecimientos e WHERE e.cue = ?1 AND e.anexo = ?2)";
  }
  if (printed)
    sql += " AND (? = 0 OR i.papelserie = ?)";
  else
    sql += " AND a.fechaimpr IS NULL";
  // A calendar date reads as its midnight beside the stamps of the bounds.
  sql += " AND (? IS NULL OR datetime(" + date + ") >= ?) AND (? IS NULL OR datetime(" + date + ") <= ?)";
  if (printed) sql += " ORDER BY a.rowid, i.rowid";
  return sql;
}

// The rows of some of a listing's keys, in their order, as table() has them;
// the keys are one JSON list of header rowids (or of [header, print record]
// pairs). Each row is found by its rowid or unique key, the keys leading the
// loops.
QString rowsSql(Kind kind) {
  const bool printed = kind == Kind::Printed;
  QStringList cols;
  for (const QString& f : schema::table("alumnos").fieldNames()) cols.append("a." + f);
  cols << "c.descripci1" << "t.descrip" << "e.descripcio" << "k.descrip";
  if (printed) cols << "i.papelserie" << "i.papelnumer" << "i.anuladofec" << "i.impresofec";
  const QString header = printed ? "json_extract(w.value, '$[0]')" : "w.value";
  return "SELECT " + cols.join(", ") + " FROM json_each(?) w CROSS JOIN main.alumnos a ON a.rowid = " + header +
         lookups(printed, " CROSS JOIN", "i.rowid = json_extract(w.value, '$[1]')") + " ORDER BY w.key";
}

QVariant stampParam(const QDateTime& t) {
  return t.isValid() ? QVariant(t.toString("yyyy-MM-dd hh:mm:ss")) : QVariant();
}

// A date as a number that sorts as the dates do, one that is none first.
qint64 instant(const QDateTime& t) { return t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(); }

// The codes a row not yet printed must hold to be listed: its program and
// document type among its school's, its copy kind among the kinds.
struct Catalogues {
  Catalogues(Database& db, const QString& cue, const QString& anexo)
      : programs(db, "SELECT codigo FROM carreras WHERE cue = ? AND anexo = ?", {cue, anexo}),
        types(db, "SELECT codigo FROM tipodoc WHERE cue = ? AND anexo = ?", {cue, anexo}),
        copies(db, "SELECT codigo FROM copias") {}
  // The pending query's columns 6, 7 and 8.
  bool hold(const StoredRow& v) const { return programs.contains(v, 6) && types.contains(v, 7) && copies.contains(v, 8); }
  CodeSet programs, types, copies;
};

// One listed row: its key and what orders it.
struct Keyed {
  qint64 header = 0;
  qint64 print = 0;  // the print record's rowid, in a listing of printed transcripts
  qint64 date = 0;                             // milliseconds of the date column, when asked
  int program = -1, surname = -1, names = -1;  // places, then ranks; -1 when not asked
  quint64 packed = 0;                          // the three ranks as one number, where they fit
};

// The listing's order: program title, then surname and names; or the date
// column, then the names; or the names; or the date alone. Ties keep the
// stored order: the rows' keys end the sort. The texts are compared as the
// records of the rows hold them, so the order is the one their values show;
// each distinct text is ranked once, as comparing through the collator on
// every step of a sort costs most of a large listing's time.
QList<Keyed> sorted(Database& db, const QString& sql, const QVariantList& params, const Request& request,
                    const Catalogues* codes) {
  const schema::Table& def = table(request.kind);
  const schema::Field& date = def.field(dateColumn(request));
  const bool byProgram = request.arrangement == Arrangement::ByProgram;
  const bool byDate = request.arrangement == Arrangement::ByDate || request.arrangement == Arrangement::DateOrder;
  const bool byNames = request.arrangement != Arrangement::DateOrder;
  NameRanks programs(NameRanks::Form::Record), surnames(NameRanks::Form::Record), names(NameRanks::Form::Record);
  QList<Keyed> keyed;
  db.eachStoredRow(sql, params, [&](const StoredRow& v) {
    if (codes && !codes->hold(v)) return;
    Keyed k{v.integer(0), v.integer(1), byDate ? instant(Record::normalise(date, v.value(5)).toDateTime()) : 0, -1, -1, -1};
    if (byProgram) k.program = programs.add(v, 4);
    if (byNames) {
      k.surname = surnames.add(v, 2);
      k.names = names.add(v, 3);
    }
    keyed.append(std::move(k));
  });
  for (NameRanks* r : {&programs, &surnames, &names}) r->rank();
  for (Keyed& k : keyed) {
    k.program = programs.rank(k.program);
    k.surname = surnames.rank(k.surname);
    k.names = names.rank(k.names);
  }
  // What is not asked is the same in every row, so the rows compare as
  // plain numbers, field after field. The date is asked only where the
  // program is not, so it may lead; the three ranks, when each fits in 21
  // bits, compare as one number. No two rows compare equal, and rows read
  // through the look-up come nearly in order: a merge sort is faster here.
  constexpr int kBits = 21;
  const bool packed = std::max({programs.count(), surnames.count(), names.count()}) < (1 << kBits) - 1;
  if (packed) {
    for (Keyed& k : keyed)
      k.packed = quint64(k.program + 1) << (2 * kBits) | quint64(k.surname + 1) << kBits | quint64(k.names + 1);
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return std::tie(a.date, a.packed, a.header, a.print) < std::tie(b.date, b.packed, b.header, b.print);
    });
  } else {
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return std::tie(a.program, a.date, a.surname, a.names, a.header, a.print) <
             std::tie(b.program, b.date, b.surname, b.names, b.header, b.print);
    });
  }
  return keyed;
}

}  // namespace

Listing build(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
              const QString& anexo) {
  QVariantList params{cue, anexo};
  if (request.kind == Kind::Printed) params << request.series << request.series;
  const QVariant lower = stampParam(bounds.lower), upper = stampParam(bounds.upper);
  params << lower << lower << upper << upper;

  Database::Transaction tx(db);
  std::optional<Catalogues> codes;
  if (request.kind == Kind::Pending) codes.emplace(db, cue, anexo);
  const QList<Keyed> rows = sorted(db, keySql(request), params, request, codes ? &*codes : nullptr);
  tx.commit();
  Listing out{request.kind, {}, {}};
  out.headers.reserve(rows.size());
  if (request.kind == Kind::Printed) out.prints.reserve(rows.size());
  for (const Keyed& k : rows) {
    out.headers.append(k.header);
    if (request.kind == Kind::Printed) out.prints.append(k.print);
  }
  return out;
}

QList<Record> listed(Database& db, const Listing& listing) { return listed(db, listing, 0, int(listing.size())); }

QList<Record> listed(Database& db, const Listing& listing, int first, int count) {
  const QList<qint64> headers = listing.headers.mid(first, count);
  const QString keys =
      listing.kind == Kind::Printed ? keyPairList(headers, listing.prints.mid(first, count)) : keyList(headers);
  const schema::Table& def = table(listing.kind);
  QList<Record> out;
  out.reserve(headers.size());
  db.eachRow(rowsSql(listing.kind), {keys}, [&](const QVariantList& row) { out.append(Record(def, row)); });
  return out;
}

QList<Record> run(Database& db, const Request& request, const DateBounds& bounds, const QString& cue,
                  const QString& anexo) {
  return listed(db, build(db, request, bounds, cue, anexo));
}

Key principalKey(Database& db) {
  const QList<QVariantList> r = db.rows("SELECT cue, anexo FROM work.wprincipal ORDER BY rowid LIMIT 1");
  if (r.isEmpty()) return {};
  return {r[0][0].toString(), r[0][1].toString()};
}

}  // namespace cal::listings
