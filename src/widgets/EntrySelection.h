#pragma once

namespace cal::entryselection {

// An entry field reached by any means (a click, Tab, Enter, a mode button
// that puts the focus on it or unlocks it under the cursor) has its text
// selected, so what is typed replaces what it shows instead of going in
// beside it: a "0" in a number field never stays in front of the typed
// digits. Returning to a window or closing a list's popup leaves the cursor
// where it was. Grid cells have their view's own selection on opening.
// Installed once for the whole program; installing again does nothing.
void install();

}  // namespace cal::entryselection
