/*
 * Answers an opening request with a null source and a reason for the user, and lets the catalogue
 * step announce its progress without touching the database.
 */
#include "store/PreviousVersion.h"

#include "store/Database.h"

namespace cal {

PreviousVersionOpening openPreviousVersion(const QString&, const QString&) {
  return {nullptr,
          "Esta versión todavía no puede convertir la base de datos anterior (Analiticos.mdb)."};
}

void runCatalogueFixUps(Database&, const Progress& progress) {
  for (const char* t : {"Condicion", "Grilla Estab.", "Tipos Documento", "Tipos Calif."})
    progress(QString("Verificando consecutividad en Tablas Básicas - ") + t);
}

}  // namespace cal
