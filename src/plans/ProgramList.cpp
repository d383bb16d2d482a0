/*
 * Rebuilds the work table wcarrer from an establishment's programs joined to their title types,
 * then reads it back as records.
 */
#include "plans/ProgramList.h"

#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {

const schema::Table& ProgramList::table() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "wcarrer";
    // destituto must stay first: the INSERT in build names no columns, so its SELECT fills them by
    // position, t.descrip first and then the columns of carreras in schema order.
    def.fields.append({"destituto", schema::Type::C, 20, 0});
    def.fields.append(schema::table("carreras").fields);
    return def;
  }();
  return t;
}

QList<Record> ProgramList::build(const QString& cue, const QString& anexo, bool activeOnly) {
  db_.dropTable("work.wcarrer");
  db_.createTable(table(), "wcarrer", "work");
  QStringList columns;
  for (const QString& f : schema::table("carreras").fieldNames()) columns.append("c.\"" + f + "\"");
  const EstablishmentKey key{cue, anexo};
  db_.exec(QString("INSERT INTO work.wcarrer SELECT t.descrip, %1 FROM carreras c JOIN tipotitu t "
                   "ON t.codigo = c.tipotitulo WHERE %2%3 ORDER BY c.rowid")
               .arg(columns.join(", "), key.where("c"), activeOnly ? " AND c.fechbaja IS NULL" : ""),
           key.params());
  return db_.records(table(), "work.wcarrer");
}

}  // namespace cal
