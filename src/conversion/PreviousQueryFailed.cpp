/*
 * Turns a failed query of the previous database into the error shown to the user, after trying to
 * save the driver's details to the error file.
 */
#include "conversion/PreviousQueryFailed.h"

#include <QDir>

#include "platform/ErrorFile.h"
#include "platform/Paths.h"

namespace cal {

void previousQueryFailed(const OdbcError& error, const QString& what) {
  const QString file = QDir::toNativeSeparators(paths::errorFile());
  QString details;
  try {
    writeOdbcErrorFile(paths::errorFile(), error);
    details = "Los detalles del error se guardaron en el archivo " + file + ".";
  } catch (const Error& e) {
    // The driver's message (never the connection string) is all the user gets then.
    details = error.message() + "\r" + e.message() + ".";
  }
  // Thrown after the try block, so both outcomes of the write end here and differ just in details.
  throw PreviousQueryFailed(what + "\r" + details +
                            "\rLa instalación no se completó: el programa volverá a intentarlo en el próximo inicio, con "
                            "la base de datos anterior tal como está.");
}

}  // namespace cal
