#pragma once
#include <QDate>

#include "generator/GeneratedSchool.h"
#include "generator/InstallSize.h"
#include "generator/Seeded.h"

namespace cal {
class BulkInsert;
}

namespace cal::bench {

// Writes an establishment's transcripts: each header (alumnos) with one grade
// line (analitico) per subject of its program's plan, graded up to the years
// the student has done; closed transcripts are graded throughout and some are
// printed, with their printing records (impresiones) on the establishment's
// paper forms. The caller holds the transaction.
class TranscriptWriter {
 public:
  TranscriptWriter(Seeded& random, BulkInsert& headers, BulkInsert& lines, BulkInsert& printings)
      : random_(random), headers_(headers), lines_(lines), printings_(printings) {}

  void write(const GeneratedSchool& school, int transcripts, GeneratedCounts& counts);

 private:
  struct Student {
    qint64 tipodoc = 1;
    QString documento, apellido, nombres, lugarnac;
    QDate fechanac;
  };
  struct Progress {
    int startYear = 0;
    int gradedYears = 0;
    bool closed = false;
  };

  Student newStudent(qint64 number);
  // Writes the lines and returns the header's average.
  double writeLines(const GeneratedSchool& school, const GeneratedProgram& program, const Student& s,
                    const Progress& p, GeneratedCounts& counts);
  void writePrinting(const GeneratedSchool& school, const Record& header, GeneratedCounts& counts);

  Seeded& random_;
  BulkInsert& headers_;
  BulkInsert& lines_;
  BulkInsert& printings_;
  qint64 nextPaper_ = 0;
};

}  // namespace cal::bench
