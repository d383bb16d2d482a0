#pragma once
#include "platform/Novedad.h"

namespace cal {

// The transcript editor's mode is the record screens' novedad.
using EditorMode = Novedad;

}  // namespace cal
