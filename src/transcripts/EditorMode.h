#pragma once

namespace cal {

// The transcript editor's mode (novedad). Nothing sets it back to Rest: after
// a save, a cancel or a baja the screen is at rest and the mode keeps its
// value until the next mode button.
enum class EditorMode { Rest = 0, Adding = 1, Modifying = 2, Withdrawing = 5 };

}  // namespace cal
