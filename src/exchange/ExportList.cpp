#include "exchange/ExportList.h"

#include <QHash>
#include <algorithm>
#include <tuple>

#include "exchange/ExchangeFiles.h"
#include "store/CodeSet.h"
#include "store/Database.h"
#include "store/KeyList.h"
#include "store/NameRanks.h"

namespace cal::exchange {

const schema::Table& studentListTable() {
  static const schema::Table t = [] {
    schema::Table l = layout(file("alumnos")).table;
    // The tick goes last, behind the control column, so the positions run() fills stay those of
    // the students' line.
    l.fields.append({"verif", schema::Type::N, 1, 0});
    return l;
  }();
  return t;
}

namespace {
const char* const kJoins =
    " JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
    " JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera";
}  // namespace

QList<qint64> ExportList::keys(const EstablishmentKey& establishment, const QString& join, const QString& where,
                               const QString& order, const QVariantList& params) {
  // Only each row's transcript is read here: the list's order is settled
  // once, and its rows are read a page at a time as they are shown.
  // A list joined to the printings names the look-up by document: asked
  // for the rowid alone, the planner would take the table's key, which
  // holds it but not the trimmed document, and read every document of the
  // type for each printing.
  const QString from = join.isEmpty() ? QStringLiteral("alumnos a") : QStringLiteral("alumnos a INDEXED BY alumnos_documento");
  QList<qint64> out;
  db_.eachRow(QString("SELECT a.rowid FROM %1%2 %3 WHERE %4 AND %5 ORDER BY %6")
                  .arg(from, kJoins, join, establishment.where("a"), where, order),
              establishment.params(params), [&](const QVariantList& row) { out.append(row[0].toLongLong()); });
  return out;
}

QList<qint64> ExportList::byName(const QString& from, const QString& where, const QString& cue, const QString& anexo) {
  // The order "apellido COLLATE es, nombres COLLATE es, rowid", settled
  // here: each distinct name is compared once, not once per step of a sort
  // of every row. The list of every transcript reads them from the index of
  // names alone; the document type and program, unique by their code, are
  // checked against their lists, each read once. The list for printing elsewhere
  // reads its names from the look-up of its own rows alone.
  struct Row {
    qint64 key;
    int surname, names;
  };
  NameRanks surnames, names;
  QList<Row> rows;
  const CodeSet types(db_, "SELECT codigo FROM tipodoc WHERE cue = ? AND anexo = ?", {cue, anexo});
  const CodeSet programs(db_, "SELECT codigo FROM carreras WHERE cue = ? AND anexo = ?", {cue, anexo});
  db_.eachStoredRow(QString("SELECT a.rowid, a.apellido, a.nombres, a.tipodoc, a.carrera FROM %1 WHERE a.cue = ?1 AND "
                            "a.anexo = ?2 AND %2")
                        .arg(from, where),
                    {cue, anexo}, [&](const StoredRow& row) {
                      if (types.contains(row, 3) && programs.contains(row, 4))
                        rows.append({row.integer(0), surnames.add(row, 1), names.add(row, 2)});
                    });
  surnames.rank();
  names.rank();
  for (Row& r : rows) r = {r.key, surnames.rank(r.surname), names.rank(r.names)};
  // Rows read through a look-up of names come nearly in order, and no two
  // compare equal: a merge sort is faster here.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.surname, a.names, a.key) < std::tie(b.surname, b.names, b.key);
  });
  QList<qint64> out;
  out.reserve(rows.size());
  for (const Row& r : rows) out.append(r.key);
  return out;
}

QList<Record> ExportList::rows(const QList<qint64>& keys) {
  const schema::Table& line = studentListTable();
  QStringList cols;
  for (const schema::Field& f : schema::table("alumnos").fields) cols.append("a.\"" + f.name + "\"");
  cols << "t.descrip" << "c.descripci1" << "c.descripci2";
  // The keys' places keep the list's order, a transcript listed twice
  // (printed on two forms) included.
  const QString sql = QString("SELECT %1 FROM json_each(?) k CROSS JOIN alumnos a ON a.rowid = k.value%2 ORDER BY k.key")
                          .arg(cols.join(", "), kJoins);
  // Each row straight into its record, so a long list is not held twice;
  // the texts rows repeat (the establishment, the document type, the
  // program's titles, places) are held once.
  QHash<QString, QVariant> held;
  QList<Record> out;
  out.reserve(keys.size());
  db_.eachRow(sql, {keyList(keys)},
              [&](const QVariantList& row) {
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

QList<qint64> ExportList::forPrintingKeys(const QString& cue, const QString& anexo) {
  return byName("alumnos a INDEXED BY alumnos_porexportar", "a.cerrado = 1 AND a.impreso = 0 AND a.exportado = 0", cue,
                anexo);
}

QList<qint64> ExportList::everyKeys(const QString& cue, const QString& anexo) {
  return byName("alumnos a INDEXED BY alumnos_nombre", "1 = 1", cue, anexo);
}

QList<qint64> ExportList::forAuthorityKeys(const QString& cue, const QString& anexo, qint64 serie) {
  return keys(
      {cue, anexo},
      " JOIN impresiones i ON i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc"
      " AND " + schema::documentKey("i") + " = " + schema::documentKey("a") + " AND i.carrera = a.carrera",
      "i.papelserie = ? AND i.anulado = 0"
      " AND EXISTS (SELECT 1 FROM establecimientos e WHERE e.cue = a.cue AND e.anexo = a.anexo)"
      " AND EXISTS (SELECT 1 FROM copias k WHERE k.codigo = i.cod_copia)",
      "a.rowid, i.rowid", {serie});
}

QList<Record> ExportList::forPrinting(const QString& cue, const QString& anexo) {
  return rows(forPrintingKeys(cue, anexo));
}

QList<Record> ExportList::every(const QString& cue, const QString& anexo) { return rows(everyKeys(cue, anexo)); }

QList<Record> ExportList::forAuthority(const QString& cue, const QString& anexo, qint64 serie) {
  return rows(forAuthorityKeys(cue, anexo, serie));
}

void ExportList::markExported(const QList<qint64>& ticked) {
  // The ticked keys go in as one list; each key's row gives the transcript's
  // key parts, whose rows are found through the look-up by document: one
  // statement whatever the number ticked. The look-up is named, as the
  // planner would otherwise take the table's key, which holds every field
  // asked here but the trimmed document, and read every document of the type
  // for each key.
  db_.exec("UPDATE alumnos SET exportado = 1 WHERE rowid IN (SELECT a.rowid FROM json_each(?) k"
           " CROSS JOIN alumnos s ON s.rowid = k.value CROSS JOIN alumnos a INDEXED BY alumnos_documento"
           " ON a.cue = s.cue AND a.anexo = s.anexo AND a.tipodoc = s.tipodoc AND " +
               schema::documentKey("a") + " = " + schema::documentKey("s") + " AND a.carrera = s.carrera)",
           {keyList(ticked)});
}

}  // namespace cal::exchange
