#pragma once
#include "generator/GeneratedSchool.h"
#include "generator/Seeded.h"

namespace cal {
class Database;
}

namespace cal::bench {

// Writes one establishment through the program's own operations: the
// establishment (the first one written becomes the principal establishment),
// its seeded catalogues with a few more entries, and its programs with plans
// of three to seven years.
class SchoolWriter {
 public:
  SchoolWriter(Database& db, Seeded& random) : db_(db), random_(random) {}

  // `index` numbers the establishments from 0; the first has more programs.
  GeneratedSchool write(int index);

 private:
  Record establishment(int index);
  void addCatalogueEntries(GeneratedSchool& school);
  GeneratedProgram addProgram(const GeneratedSchool& school, int number);

  Database& db_;
  Seeded& random_;
};

}  // namespace cal::bench
