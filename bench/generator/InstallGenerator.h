#pragma once
#include "generator/InstallSize.h"

namespace cal::bench {

// Writes a complete installation into the install folder (paths::
// installFolder(), so ProgramFiles chooses where): the database with its
// fixed rows, establishments with their catalogues, programs and plans, and
// transcripts with their grade lines and printing records, then the marker,
// so the program opens it without a first start. The same size and seed give
// the same rows.
class InstallGenerator {
 public:
  explicit InstallGenerator(const InstallSize& size) : size_(size) {}

  // Throws cal::Error when the folder already holds a database.
  GeneratedCounts run();

 private:
  InstallSize size_;
};

}  // namespace cal::bench
