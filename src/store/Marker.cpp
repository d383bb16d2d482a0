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

bool damaged() {
  if (!exists()) return false;
  try {
    dbf::read(paths::markerFile());
    return false;
  } catch (const Error&) {
    return true;
  }
}

void rebuild(int rows) {
  QDir().mkpath(QFileInfo(paths::markerFile()).path());
  dbf::Table t;
  t.fields = dbfFields(schema::marker());
  for (int i = 0; i < rows; ++i) t.records.append(QVariantList{QVariant(qint64(0))});
  dbf::write(paths::markerFile(), t);
}

QString missingDatabase() {
  if (!exists() || QFileInfo::exists(paths::databaseFile())) return {};
  return "No se encuentra la base de datos validez.db en la carpeta " +
         QDir::toNativeSeparators(paths::installFolder()) +
         ", aunque la instalación ya se hizo en ella (existe " + QDir::toNativeSeparators(paths::markerFile()) +
         ").\rNo se creó nada. Restaure un resguardo de la carpeta " + QDir::toNativeSeparators(paths::backupFolder()) +
         ", o borre el archivo " + QDir::toNativeSeparators(paths::markerFile()) +
         " para empezar una instalación nueva.";
}

void appendRow() {
  // Only the count matters: the marker is written anew in its own layout, so
  // one that another program rewrote with other fields cannot be carried on
  // into a file that no longer reads.
  rebuild(rows() + 1);
}

}  // namespace cal::marker
