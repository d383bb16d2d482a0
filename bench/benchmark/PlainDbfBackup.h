#pragma once
#include <string>

namespace cal::bench {

// The backup's reference: the same 18 statements' rows written into the same
// DBF layouts (texts in Windows-1252, numbers right-aligned, dates as digits,
// stamps as day and milliseconds; of the rows with one key only the first)
// by plain SQLite calls and plain writes, each file synced to the disk before
// it takes its name, and the folder renamed into place when all are done.
void plainDbfBackup(const std::string& database, const std::string& folder);

}  // namespace cal::bench
