#include "transcripts/TranscriptSearchList.h"

#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "platform/DateText.h"
#include "store/Database.h"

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
  db_.dropTable("work.walum");
  db_.createTable(table(), "walum", "work");
  QStringList columns;
  for (const QString& f : schema::table("alumnos").fieldNames()) columns.append("a.\"" + f + "\"");
  // A printed transcript's series is that of its printing in force, taken from
  // the printing records of its own establishment and program only: one row
  // per transcript, whatever else the same student had printed. A printed
  // transcript without such a record is still listed, with series 0.
  db_.exec(QString("INSERT INTO work.walum SELECT %1, t.descrip, c.descripci1, c.descripci2, "
                   "CASE WHEN a.impreso = 1 THEN coalesce((SELECT i.papelserie FROM impresiones i "
                   "WHERE i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND %2 = %3 "
                   "AND i.carrera = a.carrera AND i.anulado = 0 ORDER BY i.rowid DESC LIMIT 1), 0) ELSE 0 END "
                   "FROM alumnos a "
                   "JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
                   "JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
                   "WHERE a.cue = ? AND a.anexo = ? "
                   "ORDER BY a.impreso = 1, a.apellido COLLATE es, a.nombres COLLATE es, a.rowid")
               .arg(columns.join(", "), schema::documentKey("i"), schema::documentKey("a")),
           {cue, anexo});
}

QList<Record> TranscriptSearchList::page(const TranscriptSearchFilter& filter, qint64& after, int count) {
  const schema::Table& def = listed();
  QStringList cols;
  for (const schema::Field& f : def.fields) cols.append('"' + f.name + '"');
  QVariantList params{after};
  const QString where = filter.where(params);
  params.append(count);
  QList<Record> out;
  db_.eachRow("SELECT rowid, " + cols.join(", ") + " FROM work.walum WHERE rowid > ? AND " + where +
                  " ORDER BY rowid LIMIT ?",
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
  QList<QDate> out;
  for (const QVariantList& r :
       db_.rows(QString("SELECT DISTINCT substr(%1, 1, 10) FROM alumnos WHERE cue = ? AND anexo = ? AND %1 IS NOT NULL "
                        "ORDER BY 1")
                    .arg(field),
                {cue, anexo}))
    out.append(datetext::storedDate(r[0].toString()));
  return out;
}

TranscriptSearchList::Choices TranscriptSearchList::choices(const QString& cue, const QString& anexo) {
  Choices c;
  c.documentTypes = CatalogueEntries(db_, catalogues::named("gridocum"), cue, anexo).listed(false, "descrip");
  for (const QVariantList& r :
       db_.rows("SELECT trim(descripci1) FROM carreras WHERE cue = ? AND anexo = ? ORDER BY rowid", {cue, anexo}))
    c.titles.append(r[0].toString());
  for (const QVariantList& r : db_.rows("SELECT DISTINCT trim(coalesce(descripci2, '')) FROM carreras WHERE cue = ? "
                                        "AND anexo = ? ORDER BY 1",
                                        {cue, anexo}))
    c.equivalences.append(r[0].toString());
  c.closed = dates("fechacerr", cue, anexo);
  c.printed = dates("fechaimpr", cue, anexo);
  return c;
}

}  // namespace cal
