/*
 * Gathers rows in one reusable sheet and saves it as a numbered file whenever it reaches perFile_
 * records, the number coming from how many paths are already listed.
 */
#include "platform/ExcelParts.h"

#include <QDir>
#include <QFileInfo>

namespace cal::excel {

SheetParts::SheetParts(const QString& first, const QList<Column>& columns, int perFile)
    : first_(first), perFile_(perFile), part_(columns) {}

void SheetParts::add(const QVariantList& row) {
  beginRow();
  for (int c = 0; c < row.size(); ++c) part_.value(c, row[c]);
  endRow();
}

Excel2Rows& SheetParts::beginRow() {
  part_.beginRow();
  return part_;
}

void SheetParts::endRow() {
  // Checked as a row ends, so a total that is an exact multiple of perFile_ leaves no empty last
  // file.
  if (part_.records() == perFile_) flush();
}

QStringList SheetParts::finish() {
  if (paths_.isEmpty() || part_.records() > 0) flush();
  return paths_;
}

void SheetParts::flush() {
  const QString path = partPath(first_, int(paths_.size()));
  part_.save(path);
  paths_.append(path);
}

QString SheetParts::partPath(const QString& first, int index) {
  if (index == 0) return first;
  const QFileInfo info(first);
  // The second part of "a.b.xls" is "a.b_2.xls".
  return info.dir().filePath(QString("%1_%2.%3").arg(info.completeBaseName()).arg(index + 1).arg(info.suffix()));
}

QStringList writeParts(const QString& first, const Sheet& sheet, int perFile) {
  SheetParts parts(first, sheet.columns, perFile);
  for (const QVariantList& row : sheet.rows) parts.add(row);
  return parts.finish();
}

}  // namespace cal::excel
