#pragma once
#include <QList>
#include <memory>

#include "benchmark/Step.h"

namespace cal::bench {
class BenchInstall;

// The certificate's steps on the largest transcripts: building the four
// sheet data sets from the loaded transcript, opening page 1 in the viewer
// window (offscreen) and printing the four pages to one PDF; beside the plain
// SQLite reading of the rows the certificate is made of.
class PrintingSteps {
 public:
  explicit PrintingSteps(BenchInstall& install);
  ~PrintingSteps();

  QList<Step> steps();

 private:
  struct Shared;
  std::unique_ptr<Shared> s_;
};

}  // namespace cal::bench
