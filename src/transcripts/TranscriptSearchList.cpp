#include "transcripts/TranscriptSearchList.h"

#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "platform/DateText.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "store/NameKey.h"

#include <limits>

namespace cal {

const schema::Table& TranscriptSearchList::table() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "walum";
    def.fields = schema::table("alumnos").fields;
    def.fields.append({"destipo", schema::Type::C, 20, 0});
    def.fields.append({"descripci1", schema::Type::C, 240, 0});
    def.fields.append({"descripci2", schema::Type::C, 32, 0});
    def.fields.append({"serie", schema::Type::N, 4, 0});
    return def;
  }();
  return t;
}

// Definitions are taken from table() by name, so a field has the same type and width in both
// structures.
const schema::Table& TranscriptSearchList::listed() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "walum";
    for (const char* f : {"cue", "anexo", "apellido", "nombres", "tipodoc", "documento", "lugarnac", "fechanac",
                          "fechagre", "carrera", "fechacerr", "fechaimpr", "destipo", "descripci1", "descripci2",
                          "serie"})
      def.fields.append(table().field(f));
    return def;
  }();
  return t;
}

namespace {

// A printed transcript's series is that of its printing in force, taken from
// the printing records of its own establishment and program only: one row
// per transcript, whatever else the same student had printed. A printed
// transcript without such a record is still listed, with series 0.
QString seriesOf() {
  return QString("CASE WHEN a.impreso = 1 THEN coalesce((SELECT i.papelserie FROM main.impresiones i "
                 "WHERE i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND %1 = %2 "
                 "AND i.carrera = a.carrera AND i.anulado = 0 ORDER BY i.rowid DESC LIMIT 1), 0) ELSE 0 END")
      .arg(schema::documentKey("i"), schema::documentKey("a"));
}

const char* const kLookups =
    " JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
    " JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera";

QString storedColumns() {
  QStringList columns;
  for (const QString& f : schema::table("alumnos").fieldNames()) columns.append("a.\"" + f + "\"");
  return columns.join(", ");
}

QString listedColumns() {
  QStringList cols;
  for (const schema::Field& f : TranscriptSearchList::listed().fields) cols.append('"' + f.name + '"');
  return cols.join(", ");
}

// The list's order over the view walumn, unprinted first, then by name,
// every term of it a value: what the last row read holds is where the next
// page starts. Each name is its key, then whether it is there (no name sorts
// first), then its Spanish order.
const char* const kOrder = "k0, k1, a0, a1 COLLATE es, k2, n0, n1 COLLATE es, orden";
const char* const kOrderTerms = "k0, k1, a0, a1, k2, n0, n1, orden";
constexpr int kTerms = 8;

}  // namespace

TranscriptSearchList::Cursor TranscriptSearchList::make(const QString& cue, const QString& anexo) {
  Cursor start{cue, anexo, false, 0, {}, {}};
  db_.dropTable("work.walum");
  // Found through the index of the names that do not fold, at once; named,
  // as the planner would take the index of names, which holds the names,
  // and test every one.
  const EstablishmentKey key{cue, anexo};
  start.sorted = db_.scalar("SELECT EXISTS (SELECT 1 FROM alumnos INDEXED BY alumnos_otrasletras WHERE " +
                                EstablishmentKey::where() + " AND " + schema::outsideAlphabet({}) + ")",
                            key.params())
                     .toBool();
  if (!start.sorted) {
    // The rows as the list shows them, read through the index of names in
    // the list's order: the first page is found at once and nothing is
    // copied. The order is the Spanish one: the folded keys only gather
    // the rows the collation then sorts among themselves.
    // The key terms are written as the index of names has them.
    db_.exec("CREATE TEMP VIEW IF NOT EXISTS walumn AS SELECT a.rowid AS orden, coalesce(a.impreso = 1, -1) AS k0, " +
             schema::nameKey("a.apellido") + " AS k1, a.apellido IS NOT NULL AS a0, coalesce(a.apellido, '') AS a1, " +
             schema::nameKey("a.nombres") + " AS k2, a.nombres IS NOT NULL AS n0, coalesce(a.nombres, '') AS n1, " +
             storedColumns() +
             ", t.descrip AS destipo, c.descripci1 AS descripci1, c.descripci2 AS descripci2, " + seriesOf() +
             " AS serie FROM main.alumnos a" + kLookups);
    return start;
  }
  // Only each listed transcript's place, its header's rowid and its series
  // are copied: the rows a page shows are read through the view walumv from
  // the stored tables, so a long list is never copied whole.
  db_.exec("CREATE TABLE work.walum (id INTEGER NOT NULL, serie INTEGER NOT NULL)");
  db_.exec("INSERT INTO work.walum SELECT a.rowid, " + seriesOf() + " FROM main.alumnos a" + kLookups +
               " WHERE " + EstablishmentKey::where("a") +
               " ORDER BY a.impreso = 1, a.apellido COLLATE es, a.nombres COLLATE es, a.rowid",
           key.params());
  // The list's rows as table() has them, by their place: a view of the
  // connection's own, as only such a view reads both databases.
  db_.exec("CREATE TEMP VIEW IF NOT EXISTS walumv AS SELECT w.rowid AS orden, " + storedColumns() +
           ", t.descrip AS destipo, c.descripci1 AS descripci1, c.descripci2 AS descripci2, w.serie AS serie"
           " FROM work.walum w JOIN main.alumnos a ON a.rowid = w.id" +
           kLookups);
  return start;
}

QList<Record> TranscriptSearchList::page(const TranscriptSearchFilter& filter, Cursor& at, int count) {
  return at.sorted ? sortedPage(filter, at, count) : keyedPage(filter, at, count);
}

QList<Record> TranscriptSearchList::sortedPage(const TranscriptSearchFilter& filter, Cursor& at, int count) {
  QVariantList params{at.orden};
  const QString where = filter.where(params);
  params.append(count);
  QList<Record> out;
  db_.eachRow("SELECT orden, " + listedColumns() + " FROM temp.walumv WHERE orden > ? AND " + where +
                  " ORDER BY orden LIMIT ?",
              params, [&](const QVariantList& stored) {
                at.orden = stored[0].toLongLong();
                out.append(Record(listed(), stored.mid(1)));
              });
  return out;
}

QList<Record> TranscriptSearchList::keyedPage(const TranscriptSearchFilter& filter, Cursor& at, int count) {
  QList<Record> out;
  // A number that few documents begin with: the walk passes over the other
  // rows by their rowid alone, those few found through the look-up by
  // document. With many, pages fill soon without it, and gathering them
  // would cost more.
  constexpr int kFew = 4096;
  QVariantList documentParams;
  QString documentRows = filter.documentRows(documentParams, {at.cue, at.anexo});
  if (!documentRows.isEmpty()) {
    QVariantList counted = documentParams;
    counted.append(kFew);
    if (db_.scalar("SELECT count(*) FROM (" + documentRows + " LIMIT ?)", counted).toInt() >= kFew)
      documentRows.clear();
  }
  // A row read already is passed over, so a page is read again until it
  // is full or the list ends.
  for (bool more = true; more && out.size() < count;) {
    QVariantList params{at.cue, at.anexo};
    QString after;
    if (!at.key.isEmpty()) {
      // The index leads to the last row's key; the whole order then skips
      // the rows of that key read already.
      after = QString(" AND (k0, k1) >= (?, ?) AND (") + kOrder + ") > (" +
              QString("?, ").repeated(kTerms - 1) + "?)";
      params << at.key[0] << at.key[1];
      params.append(at.key);
    }
    // Only a printed transcript has a series: the unprinted ones before
    // them are passed over through the index.
    if (filter.serie != 0) after += " AND k0 = 1";
    if (!documentRows.isEmpty()) {
      after += " AND orden IN (" + documentRows + ")";
      params.append(documentParams);
    }
    const QString where = filter.keyedWhere(params);
    const int wanted = count - int(out.size());
    params.append(wanted);
    int seen = 0;
    db_.eachRow(QString("SELECT ") + kOrderTerms + ", " + listedColumns() +
                    " FROM temp.walumn WHERE " + EstablishmentKey::where() + after + " AND " + where + " ORDER BY " + kOrder +
                    " LIMIT ?",
                params, [&](const QVariantList& stored) {
                  ++seen;
                  at.key = stored.mid(0, kTerms);
                  const qint64 id = stored[kTerms - 1].toLongLong();
                  if (at.read.contains(id)) return;
                  at.read.insert(id);
                  out.append(Record(listed(), stored.mid(kTerms)));
                });
    more = seen == wanted;
  }
  return out;
}

QList<Record> TranscriptSearchList::build(const QString& cue, const QString& anexo) {
  Cursor at = make(cue, anexo);
  return page({}, at, std::numeric_limits<int>::max());
}

QList<QDate> TranscriptSearchList::dates(const char* field, const QString& cue, const QString& anexo) {
  // Each day found after the one before through the look-up of the days,
  // one step per distinct day, however many transcripts share one.
  QList<QDate> out;
  for (const QVariantList& r :
       db_.rows(QString("WITH RECURSIVE d(day) AS (SELECT (SELECT min(substr(%1, 1, 10)) FROM alumnos "
                        "WHERE cue = ?1 AND anexo = ?2) UNION ALL SELECT (SELECT min(substr(%1, 1, 10)) FROM alumnos "
                        "WHERE cue = ?1 AND anexo = ?2 AND substr(%1, 1, 10) > d.day) FROM d WHERE d.day IS NOT NULL) "
                        "SELECT day FROM d WHERE day IS NOT NULL")
                    .arg(field),
                {cue, anexo}))
    out.append(datetext::storedDate(r[0].toString()));
  return out;
}

TranscriptSearchList::Choices TranscriptSearchList::choices(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  Choices c;
  c.documentTypes = CatalogueEntries(db_, catalogues::named("gridocum"), cue, anexo).listed(false, "descrip");
  for (const QVariantList& r :
       db_.rows("SELECT trim(descripci1) FROM carreras WHERE " + key.where() + " ORDER BY rowid", key.params()))
    c.titles.append(r[0].toString());
  for (const QVariantList& r : db_.rows("SELECT DISTINCT trim(coalesce(descripci2, '')) FROM carreras WHERE " +
                                            key.where() + " ORDER BY 1",
                                        key.params()))
    c.equivalences.append(r[0].toString());
  c.closed = dates("fechacerr", cue, anexo);
  c.printed = dates("fechaimpr", cue, anexo);
  return c;
}

}  // namespace cal
