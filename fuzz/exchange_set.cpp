// One file of an exchange set, its content from anywhere, read with the
// other nine files empty: the rows land in the working tables or the
// rejected-row tables, or the read is refused, and nothing else happens.
#include "FuzzSupport.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/SetReader.h"
#include "platform/Error.h"
#include "store/Database.h"

using namespace cal;
using namespace cal::exchange;

namespace {

const QString kPrefix = kPrintPrefix;

Database& database() {
  static Database db(":memory:", ":memory:");
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const ExchangeFile& f : files()) fuzz::writeScratch(kPrefix + f.name, {});
  SetReader(database()).prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const ExchangeFile& f = files()[in.byte() % files().size()];
  fuzz::writeScratch(kPrefix + f.name, in.rest());
  SetReader reader(database());
  // As prepare() leaves them, without remaking the tables for every input.
  for (const ExchangeFile& x : files()) database().exec("DELETE FROM work." + x.errorTable);
  try {
    fuzz::require(!SetReader::missingFile(fuzz::scratch(), kPrefix), "the set is whole");
    const SetReader::Outcome out = reader.read(fuzz::scratch(), kPrefix);
    const qint64 taken = database().count("work." + f.workTable);
    const qint64 refused = database().count("work." + f.errorTable);
    fuzz::require(refused == out.rejected, "every rejected row is kept with its reason");
    if (f.storedTable == "alumnos") fuzz::require(taken == out.students, "every accepted student is kept");
  } catch (const Error& e) {
    fuzz::require(!e.message().isEmpty(), "a refusal says why");
  }
  fuzz::writeScratch(kPrefix + f.name, {});
  return 0;
}
