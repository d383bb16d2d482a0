#include "store/Marker.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dbf.h"
#include "platform/DbfReader.h"
#include "platform/DbfWriter.h"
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

namespace {

// Every record is read, as any table is, but only counted: the count is all
// the marker tells.
int countRows() {
  dbf::Reader in(paths::markerFile());
  QVariantList record;
  int n = 0;
  while (in.next(record)) ++n;
  return n;
}

}  // namespace

int rows() {
  if (!exists()) throw Error("No se encuentra el archivo " + QDir::toNativeSeparators(paths::markerFile()));
  return countRows();
}

bool damaged() {
  if (!exists()) return false;
  try {
    countRows();
    return false;
  } catch (const Error&) {
    return true;
  }
}

void rebuild(int rows) {
  QDir().mkpath(QFileInfo(paths::markerFile()).path());
  dbf::Writer w(paths::markerFile(), dbfFields(schema::marker()));
  const QVariantList row{QVariant(qint64(0))};
  for (int i = 0; i < rows; ++i) w.add(row);
  w.finish();
}

Refusal missingDatabase() {
  if (!exists() || QFileInfo::exists(paths::databaseFile())) return std::nullopt;
  return Message::error("No se encuentra la base de datos validez.db en la carpeta " +
         QDir::toNativeSeparators(paths::installFolder()) +
         ", aunque la instalación ya se hizo en ella (existe " + QDir::toNativeSeparators(paths::markerFile()) +
         ").\rNo se creó nada. Restaure un resguardo de la carpeta " + QDir::toNativeSeparators(paths::backupFolder()) +
         ", o borre el archivo " + QDir::toNativeSeparators(paths::markerFile()) +
         " para empezar una instalación nueva.");
}

void appendRow() {
  // Only the count matters: the marker is written anew in its own layout, so
  // one that another program rewrote with other fields cannot be carried on
  // into a file that no longer reads.
  rebuild(rows() + 1);
}

}  // namespace cal::marker
