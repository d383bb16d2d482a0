#include "store/TableFiles.h"

#include <QDir>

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
  dbf::Table t;
  t.fields = dbfFields(def);
  QStringList present;
  for (const schema::Field& f : def.fields)
    if (db.hasColumn(qualifiedName, f.name)) present.append(f.name);
  // Column names come from the schema, never from data.
  const QString sql = QString("SELECT \"%1\" FROM %2 ORDER BY rowid").arg(present.join("\", \""), qualifiedName);
  for (const QVariantList& row : db.rows(sql)) {
    Record r(def);
    for (int i = 0; i < present.size(); ++i) r.set(present[i], row[i]);
    t.records.append(r.values());
  }
  dbf::write(path, t);
}

void writeAllTableFiles(Database& db, const QString& folder) {
  QDir().mkpath(folder);
  QList<schema::Table> all = schema::storedTables();
  all.append(schema::materias());
  for (const schema::Table& def : all)
    if (db.tableExists(def.name)) writeTableFile(db, def, def.name, QDir(folder).filePath(def.name + ".dbf"));
}

}  // namespace cal
