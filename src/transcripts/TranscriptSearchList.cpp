#include "transcripts/TranscriptSearchList.h"

#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "platform/DateText.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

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

void TranscriptSearchList::make(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  // Only each listed transcript's place, its header's rowid and its series
  // are copied: the rows a page shows are read through the view walumv from
  // the stored tables, so a long list is never copied whole.
  db_.dropTable("work.walum");
  db_.exec("CREATE TABLE work.walum (id INTEGER NOT NULL, serie INTEGER NOT NULL)");
  // A printed transcript's series is that of its printing in force, taken from
  // the printing records of its own establishment and program only: one row
  // per transcript, whatever else the same student had printed. A printed
  // transcript without such a record is still listed, with series 0.
  db_.exec(QString("INSERT INTO work.walum SELECT a.rowid, "
                   "CASE WHEN a.impreso = 1 THEN coalesce((SELECT i.papelserie FROM impresiones i "
                   "WHERE i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND %1 = %2 "
                   "AND i.carrera = a.carrera AND i.anulado = 0 ORDER BY i.rowid DESC LIMIT 1), 0) ELSE 0 END "
                   "FROM alumnos a "
                   "JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
                   "JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
                   "WHERE %3 "
                   "ORDER BY a.impreso = 1, a.apellido COLLATE es, a.nombres COLLATE es, a.rowid")
               .arg(schema::documentKey("i"), schema::documentKey("a"), key.where("a")),
           key.params());
  // The list's rows as table() has them, by their place: a view of the
  // connection's own, as only such a view reads both databases.
  QStringList columns;
  for (const QString& f : schema::table("alumnos").fieldNames()) columns.append("a.\"" + f + "\"");
  db_.exec("CREATE TEMP VIEW IF NOT EXISTS walumv AS SELECT w.rowid AS orden, " + columns.join(", ") +
           ", t.descrip AS destipo, c.descripci1 AS descripci1, c.descripci2 AS descripci2, w.serie AS serie"
           " FROM work.walum w JOIN main.alumnos a ON a.rowid = w.id"
           " JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
           " JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera");
}

QList<Record> TranscriptSearchList::page(const TranscriptSearchFilter& filter, qint64& after, int count) {
  const schema::Table& def = listed();
  QStringList cols;
  for (const schema::Field& f : def.fields) cols.append('"' + f.name + '"');
  QVariantList params{after};
  const QString where = filter.where(params);
  params.append(count);
  QList<Record> out;
  db_.eachRow("SELECT orden, " + cols.join(", ") + " FROM temp.walumv WHERE orden > ? AND " + where +
                  " ORDER BY orden LIMIT ?",
              params, [&](const QVariantList& stored) {
                after = stored[0].toLongLong();
                out.append(Record(def, stored.mid(1)));
              });
  return out;
}

QList<Record> TranscriptSearchList::build(const QString& cue, const QString& anexo) {
  make(cue, anexo);
  qint64 after = 0;
  return page({}, after, std::numeric_limits<int>::max());
}

QList<QDate> TranscriptSearchList::dates(const char* field, const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  QList<QDate> out;
  for (const QVariantList& r :
       db_.rows(QString("SELECT DISTINCT substr(%1, 1, 10) FROM alumnos WHERE %2 AND %1 IS NOT NULL ORDER BY 1")
                    .arg(field, key.where()),
                key.params()))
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
