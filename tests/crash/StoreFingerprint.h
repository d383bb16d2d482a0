#pragma once
#include <QString>

namespace cal {
class Database;
}

namespace cal::test {

// Every row of every stored table, in stored order, as one text; the dates
// and date-times a write stamps with the clock are kept only as present or
// empty, so two runs of the same operation give the same text.
QString storeFingerprint(Database& db);

}  // namespace cal::test
