/*
 * Turns the rejected rows that an import left in the work tables into worksheets. withRows tells
 * which files have such rows, and write then saves one file's table, taking the columns and the
 * records from the same table definition so that values and headings agree.
 */
#include "exchange/ErrorSheets.h"

#include <QFileInfo>

#include "exchange/SetReader.h"
#include "platform/ExcelWriter.h"
#include "store/Database.h"

namespace cal::exchange {

QList<ExchangeFile> ErrorSheets::withRows() {
  QList<ExchangeFile> out;
  for (const ExchangeFile& f : files())
    if (db_.count("work." + f.errorTable) > 0) out.append(f);
  return out;
}

QString ErrorSheets::write(const ExchangeFile& f, const QString& name) {
  const schema::Table& def = SetReader::errorTable(f);
  excel::Sheet sheet;
  for (const schema::Field& field : def.fields) {
    // Types other than C, N and D are written as T.
    const char type = field.type == schema::Type::C ? 'C' : field.type == schema::Type::N ? 'N'
                      : field.type == schema::Type::D ? 'D' : 'T';
    sheet.columns.append({field.name, type, field.width, field.decimals});
  }
  // A worksheet of that age holds only so many rows.
  const QString tail = QString("ORDER BY rowid LIMIT %1").arg(excel::kMaxRecords);
  for (const Record& r : db_.records(def, "work." + f.errorTable, tail)) sheet.rows.append(r.values());
  // Any existing suffix counts as an extension: "errores" becomes "errores.xls", but "errores.v2"
  // stays as typed.
  const QString path = QFileInfo(name).suffix().isEmpty() ? name + ".xls" : name;
  excel::writeExcel2(path, sheet);
  return path;
}

}  // namespace cal::exchange
