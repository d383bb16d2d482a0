#include "platform/ExcelParts.h"

#include <QDir>
#include <QFileInfo>

namespace cal::excel {

SheetParts::SheetParts(const QString& first, const QList<Column>& columns, int perFile)
    : first_(first), perFile_(perFile) {
  part_.columns = columns;
}

void SheetParts::add(const QVariantList& row) {
  part_.rows.append(row);
  if (part_.rows.size() == perFile_) flush();
}

QStringList SheetParts::finish() {
  if (paths_.isEmpty() || !part_.rows.isEmpty()) flush();
  return paths_;
}

void SheetParts::flush() {
  const QString path = partPath(first_, int(paths_.size()));
  writeExcel2(path, part_);
  paths_.append(path);
  part_.rows.clear();
}

QString SheetParts::partPath(const QString& first, int index) {
  if (index == 0) return first;
  const QFileInfo info(first);
  return info.dir().filePath(QString("%1_%2.%3").arg(info.completeBaseName()).arg(index + 1).arg(info.suffix()));
}

QStringList writeParts(const QString& first, const Sheet& sheet, int perFile) {
  SheetParts parts(first, sheet.columns, perFile);
  for (const QVariantList& row : sheet.rows) parts.add(row);
  return parts.finish();
}

}  // namespace cal::excel
