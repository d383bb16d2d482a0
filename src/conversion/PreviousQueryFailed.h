#pragma once
#include <QString>

#include "platform/Error.h"

namespace cal {
class OdbcError;

// A query of the previous database failed. error.txt holds the driver's
// details and the message names that file; the setup stops without a marker,
// so the next start tries again from the untouched Analiticos.mdb.
class PreviousQueryFailed : public Error {
 public:
  using Error::Error;
};

// Writes error.txt for the failed query and throws PreviousQueryFailed with
// `what` (the user's words for the step that failed) and where the details are.
[[noreturn]] void previousQueryFailed(const OdbcError& error, const QString& what);

}  // namespace cal
