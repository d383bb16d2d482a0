#pragma once
#include "store/Database.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"

namespace cal {

// The three per-establishment catalogues of the previous database (grid
// establishments, condition types, document types), read with codes above 0
// in key order, the first row of a key winning.
class CatalogueConversion {
 public:
  CatalogueConversion(PreviousTables& tables, Database& db, const Progress& progress)
      : tables_(tables), db_(db), progress_(progress) {}
  void run();

 private:
  void gridEstablishments();
  void conditions();
  void documentTypes();
  QList<PreviousRow> inKeyOrder(const QString& table, const QStringList& columns);
  // Each establishment's conditions end with "SAB.ADQ.".
  void endWithSabAdq(const QString& cue, const QString& anexo);

  PreviousTables& tables_;
  Database& db_;
  const Progress& progress_;
};

}  // namespace cal
