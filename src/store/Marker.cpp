#include "store/Marker.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dbf.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Schema.h"
#include "store/TableFiles.h"

namespace cal::marker {

bool exists() { return QFileInfo::exists(paths::markerFile()); }

void create() {
  QDir().mkpath(QFileInfo(paths::markerFile()).path());
  dbf::Table t;
  t.fields = dbfFields(schema::marker());
  dbf::write(paths::markerFile(), t);
}

int rows() {
  if (!exists()) throw Error("No se encuentra el archivo " + QDir::toNativeSeparators(paths::markerFile()));
  return int(dbf::read(paths::markerFile()).records.size());
}

void appendRow() {
  dbf::Table t = dbf::read(paths::markerFile());
  t.records.append(QVariantList{QVariant(qint64(0))});
  dbf::write(paths::markerFile(), t);
}

}  // namespace cal::marker
