#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/Dbf.h"
#include "platform/ReportData.h"

namespace cal {

// One certificate sheet data set: the rows of a page in its record, as the
// sheet builders make them and the page's layout reads them.
class SheetSet {
 public:
  explicit SheetSet(int page);

  int page() const { return page_; }
  const QList<dbf::Field>& fields() const { return table_.fields; }
  const QList<QVariantList>& rows() const { return table_.records; }

  // A row from field/value pairs (names as the record spells them); a field
  // not named is empty (blank text, 0, no date), and a text longer than its
  // field is cut at the field's width.
  void append(const QVariantMap& values);
  // A filler row of pages 1 and 2: year and subject 9999 and dashes that
  // strike the unused line out on the paper form.
  void appendFiller();
  // The same value in every row, cut like any other.
  void setAll(const QString& field, const QVariant& value);
  QVariant value(int row, const QString& field) const;

  // Page 1: the paper form's series as plain digits and its number as eight
  // digits with leading zeros, in every row.
  void setPaperForm(qint64 series, qint64 number);
  // A partial print of page 1 or 2: a line with neither a grade nor a grade
  // type gets dashes for its condition and establishment, and page 1 carries
  // the partial copy code.
  void markPartial();

  report::ReportData data() const { return report::ReportData::fromTable(table_); }

  // "wasignaturas1" … "wasignaturas4".
  QString name() const;
  // Writes the set into the folder: pages 1 and 2 as a table file and a
  // workbook, pages 3 and 4 as a workbook only, each replacing the last one.
  // Throws cal::Error.
  void write(const QString& folder) const;

 private:
  int column(const QString& field) const;
  QVariant fitted(int column, const QVariant& value) const;

  int page_;
  dbf::Table table_;
};

}  // namespace cal
