/*
 * Finds the exchange files that have rejected rows and copies those rows, in rowid order, from
 * their work tables to worksheets.
 */
#include "exchange/ErrorSheets.h"

#include <QFileInfo>

#include "exchange/SetReader.h"
#include "platform/ExcelParts.h"
#include "store/Database.h"
#include "store/Record.h"

namespace cal::exchange {

QList<ExchangeFile> ErrorSheets::withRows() {
  QList<ExchangeFile> out;
  for (const ExchangeFile& f : files())
    if (db_.count("work." + f.errorTable) > 0) out.append(f);
  return out;
}

QStringList ErrorSheets::write(const ExchangeFile& f, const QString& name) {
  const schema::Table& def = SetReader::errorTable(f);
  QList<excel::Column> columns;
  QStringList cols;
  for (const schema::Field& field : def.fields) {
    // Types other than C, N and D fall to T.
    const char type = field.type == schema::Type::C ? 'C' : field.type == schema::Type::N ? 'N'
                      : field.type == schema::Type::D ? 'D' : 'T';
    columns.append({field.name, type, field.width, field.decimals});
    cols.append('"' + field.name + '"');
  }
  const QString path = QFileInfo(name).suffix().isEmpty() ? name + ".xls" : name;
  // Past what one worksheet holds the rows go on in numbered files beside it.
  excel::SheetParts parts(path, columns);
  // The fields are selected in the definition's own order, which Record needs to pair each value
  // with its field. Rows go to the parts as they are read, so no list of them builds up here.
  db_.eachRow(QString("SELECT %1 FROM work.%2 ORDER BY rowid").arg(cols.join(", "), f.errorTable), {},
              [&](const QVariantList& stored) { parts.add(Record(def, stored).values()); });
  return parts.finish();
}

}  // namespace cal::exchange
