#include "exchange/ExportList.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include "exchange/ExchangeFiles.h"
#include "store/Database.h"

namespace cal::exchange {

const schema::Table& studentListTable() {
  static const schema::Table t = [] {
    schema::Table l = layout(file("alumnos")).table;
    l.fields.append({"verif", schema::Type::N, 1, 0});
    return l;
  }();
  return t;
}

QList<Record> ExportList::run(const QString& join, const QString& where, const QString& order,
                              const QVariantList& params) {
  const schema::Table& line = studentListTable();
  QStringList cols;
  for (const schema::Field& f : schema::table("alumnos").fields) cols.append("a.\"" + f.name + "\"");
  cols << "t.descrip" << "c.descripci1" << "c.descripci2";
  const QString sql = QString(
                          "SELECT %1 FROM alumnos a"
                          " JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
                          " JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera"
                          " %2 WHERE a.cue = ? AND a.anexo = ? AND %3 ORDER BY %4")
                          .arg(cols.join(", "), join, where, order);
  // Each row straight into its record, so a long list is not held twice;
  // the texts rows repeat (the establishment, the document type, the
  // program's titles, places) are held once.
  QHash<QString, QVariant> held;
  QList<Record> out;
  db_.eachRow(sql, params, [&](const QVariantList& row) {
    Record r(line, row);
    for (int i = 0; i < line.fields.size(); ++i) {
      if (line.fields[i].type != schema::Type::C || line.fields[i].name == "documento") continue;
      const QString text = r.values()[i].toString();
      auto it = held.constFind(text);
      if (it == held.constEnd()) it = held.insert(text, r.values()[i]);
      r.setAt(i, *it);
    }
    out.append(std::move(r));
  });
  return out;
}

QList<Record> ExportList::forPrinting(const QString& cue, const QString& anexo) {
  return run({}, "a.cerrado = 1 AND a.impreso = 0 AND a.exportado = 0", "a.apellido COLLATE es, a.nombres COLLATE es, a.rowid",
             {cue, anexo});
}

QList<Record> ExportList::every(const QString& cue, const QString& anexo) {
  return run({}, "1 = 1", "a.apellido COLLATE es, a.nombres COLLATE es, a.rowid", {cue, anexo});
}

QList<Record> ExportList::forAuthority(const QString& cue, const QString& anexo, qint64 serie) {
  return run(
      " JOIN impresiones i ON i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc"
      " AND " + schema::documentKey("i") + " = " + schema::documentKey("a") + " AND i.carrera = a.carrera",
      "i.papelserie = ? AND i.anulado = 0"
      " AND EXISTS (SELECT 1 FROM establecimientos e WHERE e.cue = a.cue AND e.anexo = a.anexo)"
      " AND EXISTS (SELECT 1 FROM copias k WHERE k.codigo = i.cod_copia)",
      "a.rowid, i.rowid", {cue, anexo, serie});
}

void ExportList::markExported(const QList<Record>& ticked) {
  // The ticked keys go in as one list, and each finds its rows through the
  // look-up by document: one statement whatever the number ticked. The
  // look-up is named, as the planner would otherwise take the table's key,
  // which holds every field asked here but the trimmed document, and read
  // every document of the type for each key.
  QJsonArray keys;
  for (const Record& r : ticked)
    keys.append(QJsonArray{r.text("cue"), r.text("anexo"), r.integer("tipodoc"), r.text("documento"),
                           r.integer("carrera")});
  db_.exec("UPDATE alumnos SET exportado = 1 WHERE rowid IN (SELECT a.rowid FROM json_each(?) k CROSS JOIN alumnos a"
           " INDEXED BY alumnos_documento ON a.cue = k.value ->> 0 AND a.anexo = k.value ->> 1 AND a.tipodoc = k.value ->> 2 AND " +
               schema::documentKey("a") + " = trim(k.value ->> 3) AND a.carrera = k.value ->> 4)",
           {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))});
}

}  // namespace cal::exchange
