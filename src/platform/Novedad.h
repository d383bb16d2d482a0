#pragma once

namespace cal {

// A record screen's mode (novedad), set by the mode buttons. Nothing sets it
// back to Rest: once a save, a cancel or a baja leaves the screen at rest, the
// mode keeps its value until the next mode button.
enum class Novedad { Rest = 0, Adding = 1, Modifying = 2, Withdrawing = 5 };

}  // namespace cal
