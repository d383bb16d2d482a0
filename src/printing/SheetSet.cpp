/*
 * Holds one page's rows in memory and writes them out. The constructor fixes the fields from the
 * page number; after that values enter through column(), which turns a name into a position, and
 * fitted(), which makes the value suit the field. Rows are positional, so the field list must not
 * change once a row exists.
 */
#include "printing/SheetSet.h"

#include <QDir>

#include "platform/Error.h"
#include "platform/ExcelWriter.h"
#include "printing/CopyKind.h"
#include "printing/SheetRecords.h"

namespace cal {

SheetSet::SheetSet(int page) : page_(page) { table_.fields = sheets::forPage(page); }

// The match is exact, case included, and an unknown name throws instead of dropping the value.
int SheetSet::column(const QString& field) const {
  for (int i = 0; i < table_.fields.size(); ++i)
    if (table_.fields[i].name == field) return i;
  throw Error(QStringLiteral("El conjunto de datos %1 no tiene el campo %2.").arg(name(), field));
}

// An invalid value becomes "" in a text field and 0 in a number field, while a date stays invalid,
// which is the empty date. Numbers are not checked against their width.
QVariant SheetSet::fitted(int column, const QVariant& value) const {
  const dbf::Field& f = table_.fields[column];
  if (f.type == 'C') return value.toString().left(f.width);
  if (f.type == 'N' && !value.isValid()) return f.decimals > 0 ? QVariant(0.0) : QVariant(qint64(0));
  return value;
}

// The row starts out full of empty values and joins the table last, so a wrong field name throws
// without leaving half a row behind.
void SheetSet::append(const QVariantMap& values) {
  QVariantList row;
  for (int i = 0; i < table_.fields.size(); ++i) row.append(fitted(i, QVariant()));
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int c = column(it.key());
    row[c] = fitted(c, it.value());
  }
  table_.records.append(row);
}

void SheetSet::appendFiller() {
  append({{"ANO", 9999},
          {"CODIGO", 9999},
          {"DESCRIPCIO", QString(40, '-')},
          {"DESCONDI", QString(9, '-')},
          {"DESESTABLE", QString(14, '-')},
          {"DESNOTA", QString(9, '-')}});
}

void SheetSet::setPaperForm(qint64 series, qint64 number) {
  setAll("SERIE", QString::number(series));
  setAll("NUMERO", QString::number(number).rightJustified(8, '0'));
}

// Filler rows have 0 in both grade fields, so they are marked too: their DESESTABLE goes from 14
// dashes to 9.
void SheetSet::markPartial() {
  const int grade = column("CALIFICA"), type = column("CALIFICA2");
  const QString dashes(9, '-');
  for (QVariantList& row : table_.records) {
    if (row[grade].toDouble() != 0 || row[type].toLongLong() != 0) continue;
    for (const char* field : {"DESCONDI", "DESCONDI2", "DESESTABLE"}) {
      const int c = column(field);
      row[c] = fitted(c, dashes);
    }
  }
  if (page_ == 1) setAll("COPIA", copykind::kPartial);
}

// Reaches only the rows present now; a row appended later keeps its own value.
void SheetSet::setAll(const QString& field, const QVariant& value) {
  const int c = column(field);
  const QVariant v = fitted(c, value);
  for (QVariantList& row : table_.records) row[c] = v;
}

QVariant SheetSet::value(int row, const QString& field) const { return table_.records.value(row).value(column(field)); }

QString SheetSet::name() const { return QStringLiteral("wasignaturas%1").arg(page_); }

void SheetSet::write(const QString& folder) const {
  const QString base = QDir(folder).filePath(name());
  if (page_ <= 2) dbf::write(base + ".dbf", table_);
  excel::Sheet sheet;
  for (const dbf::Field& f : table_.fields) sheet.columns.append({f.name, f.type, f.width, f.decimals});
  sheet.rows = table_.records;
  excel::writeExcel5(base + ".xls", sheet);
}

}  // namespace cal
