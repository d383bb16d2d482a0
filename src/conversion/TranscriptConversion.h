#pragma once
#include <QStringList>
#include "store/Database.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"

namespace cal {

// The students, their grade lines and their printing records of the
// previous database, into alumnos, analitico (with the grade types they name)
// and impresiones.
class TranscriptConversion {
 public:
  TranscriptConversion(PreviousTables& tables, Database& db, const Progress& progress)
      : tables_(tables), db_(db), progress_(progress) {}
  void run();
  // The columns of the previous version's alumnos table that the conversion reads.
  static const QStringList& studentColumns();

 private:
  void students();
  void gradeLines();
  void printingRecords();

  PreviousTables& tables_;
  Database& db_;
  const Progress& progress_;
};

}  // namespace cal
