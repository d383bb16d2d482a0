#pragma once
#include <QString>

#include "platform/OdbcSource.h"

namespace cal {

// Writes the ODBC error as a plain Windows-1252 text with CR LF lines: the
// error number and message, each diagnostic's message, SQL state and native
// error, and the failing statement. Password values are masked even if a
// driver echoed one. Throws cal::Error when the file cannot be written.
void writeOdbcErrorFile(const QString& path, const OdbcError& e);

}  // namespace cal
