#pragma once
#include "conversion/PreviousVersion.h"

namespace cal {
class Database;

// After the conversion: every establishment's catalogues get their "OTRO",
// every grid establishment a short text, and each gap between two codes of an
// establishment one filler entry "----" at its first missing code.
class CatalogueFixUps {
 public:
  CatalogueFixUps(Database& db, const Progress& progress) : db_(db), progress_(progress) {}
  void run();

 private:
  void addOtro(const QString& table, const QString& cue, const QString& anexo);
  void addOtroGradeType(const QString& cue, const QString& anexo);
  void fillShortTexts();
  void fillGaps(const QString& table);

  Database& db_;
  const Progress& progress_;
};

}  // namespace cal
