#pragma once
#include "conversion/FirstRunSetup.h"

namespace cal {

// The first start as the start-up window runs it: the setup's check, its
// findings told in order and, after consistency errors, the question whether
// to go on; then the rest of the setup and what it has to tell.
FirstRunSetup::Result runFirstStart(const Progress& progress);

}  // namespace cal
