// A table file from anywhere (a backup folder, a sheet data set, the marker)
// reads as a table or is refused as damaged.
#include "FuzzSupport.h"
#include "platform/Dbf.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::writeScratch("table.dbf", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  try {
    const cal::dbf::Table t = cal::dbf::read(path);
    for (const QVariantList& r : t.records) fuzz::require(r.size() == t.fields.size(), "a record has every field");
  } catch (const cal::Error& e) {
    fuzz::require(!e.message().isEmpty(), "a refusal says why");
  }
  return 0;
}
