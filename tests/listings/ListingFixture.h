#pragma once
#include "support/TempInstall.h"

namespace cal::test {

// A small installation for the listings: the principal establishment 1234567-00
// with two programs (one withdrawn), two document types (one withdrawn) and
// transcripts in each state a listing tells apart, identified by their
// document number D01…D08; another establishment holds D09. See the .cpp.
void fillListingFixture(TempInstall& t);

}  // namespace cal::test
