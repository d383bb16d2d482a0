// The first-start marker found in the install folder: its row count tells
// which upgrade steps ran, so whatever is there reads as a count or as a
// damaged marker, and the two answers agree.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Marker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("ProgramFiles", fuzz::scratch().toLocal8Bit());
  QDir().mkpath(QFileInfo(cal::paths::markerFile()).path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QFile f(cal::paths::markerFile());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
  f.close();
  const bool damaged = cal::marker::damaged();
  int rows = -1;
  try {
    rows = cal::marker::rows();
  } catch (const cal::Error&) {
  }
  fuzz::require(damaged == (rows < 0), "damaged() agrees with rows()");
  if (damaged) return 0;
  try {
    cal::marker::appendRow();
  } catch (const cal::Error&) {
    fuzz::require(!cal::marker::damaged(), "a refused step leaves the marker readable");
    return 0;
  }
  fuzz::require(cal::marker::rows() == rows + 1, "a step adds one row");
  return 0;
}
