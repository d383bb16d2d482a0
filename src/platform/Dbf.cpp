/*
 * Reads or writes a whole table in memory by looping over Reader or Writer; finish must follow the
 * last add to commit the file.
 */
#include "platform/Dbf.h"

#include "platform/DbfReader.h"
#include "platform/DbfWriter.h"

namespace cal::dbf {

void write(const QString& path, const Table& table) {
  Writer w(path, table.fields);
  for (const QVariantList& rec : table.records) w.add(rec);
  w.finish();
}

Table read(const QString& path) {
  Reader in(path);
  Table t;
  t.fields = in.fields();
  QVariantList rec;
  while (in.next(rec)) t.records.append(rec);
  return t;
}

}  // namespace cal::dbf
