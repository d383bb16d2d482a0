/*
 * Streams database tables into DBF files whose structure comes from the schema, not from the
 * columns the database happens to have. writeAllTableFiles picks the tables, writeTableFile copies
 * one of them row by row through a Record, and dbfFields describes its columns to the writer.
 */
#include "store/TableFiles.h"

#include <QDir>

#include "platform/DbfWriter.h"
#include "store/Database.h"

namespace cal {

QList<dbf::Field> dbfFields(const schema::Table& def) {
  QList<dbf::Field> out;
  for (const schema::Field& f : def.fields) {
    char type = 'C';
    switch (f.type) {
      case schema::Type::C: type = 'C'; break;
      case schema::Type::N: type = 'N'; break;
      case schema::Type::D: type = 'D'; break;
      case schema::Type::T: type = 'T'; break;
    }
    out.append({f.name, type, f.width, f.decimals});
  }
  return out;
}

void writeTableFile(Database& db, const schema::Table& def, const QString& qualifiedName, const QString& path) {
  QStringList present;
  for (const schema::Field& f : def.fields)
    if (db.hasColumn(qualifiedName, f.name)) present.append(f.name);
  // Column names come from the schema, never from data.
  const QString sql = QString("SELECT \"%1\" FROM %2 ORDER BY rowid").arg(present.join("\", \""), qualifiedName);
  // Rows stream to the file: a large table is never held whole.
  dbf::Writer out(path, dbfFields(def));
  // The SELECT lists the names of `present` in order, so row[i] belongs to present[i]. A schema
  // field the database lacks is not set and stays as the new Record left it.
  db.eachRow(sql, {}, [&](const QVariantList& row) {
    Record r(def);
    for (int i = 0; i < present.size(); ++i) r.set(present[i], row[i]);
    out.add(r.values());
  });
  out.finish();
}

void writeAllTableFiles(Database& db, const QString& folder) {
  QDir().mkpath(folder);
  QList<schema::Table> all = schema::storedTables();
  all.append(schema::materias());
  // A table that does not exist in this database is skipped and gets no file.
  for (const schema::Table& def : all)
    if (db.tableExists(def.name)) writeTableFile(db, def, def.name, QDir(folder).filePath(def.name + ".dbf"));
}

}  // namespace cal
