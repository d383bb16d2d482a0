#pragma once

class QWidget;

namespace cal::enterkey {

// Enter moves on to the next field as Tab does, in every entry field of every
// screen (a field waits for Enter or Tab before the focus moves on); a button
// with the focus is pressed by it. Message boxes and file dialogs keep their
// own Enter, grids theirs (next cell), and multi-line texts their line breaks.
// Installed once for the whole program, with the selection of a field's
// text on entry (EntrySelection.h); installing again does nothing.
void install();

// For a field whose Enter does something of its own (a search's filter
// field applies the filter): Enter is left to it.
void keepFor(QWidget* field);

}  // namespace cal::enterkey
