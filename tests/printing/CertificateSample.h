#pragma once
#include <QList>

#include "printing/CertificateFacts.h"
#include "printing/SheetSet.h"

namespace cal::test {

// A certificate's sheet data sets as the builders would write them, made for
// layout tests: the subject lines of the given years (lines per year),
// the first `onPageOne` on page 1, then the filler rows each page asks for.
struct CertificateSample {
  CertificateFacts facts;
  QList<int> linesPerYear;
  int onPageOne = 0;
  int fillersPageOne = 0;
  int fillersPageTwo = 0;
  int copy = 1;

  SheetSet set(int page) const;
};

CertificateFacts sampleFacts();

}  // namespace cal::test
