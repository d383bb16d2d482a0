#pragma once
#include "store/Record.h"
#include "transcripts/EditorControls.h"

namespace cal {
class TranscriptSession;

namespace transcript_search {

// The search's hand-back of a chosen row of its list: the transcript of that
// key is loaded into the editor's working tables (its stored lines, header,
// program and average) and the editor turns to mode 2. Returns the controls
// as the loaded transcript's state leaves them; an exported transcript's
// copy kind stays as the list showed it.
EditorControls handBack(TranscriptSession& session, const Record& chosen);

}  // namespace transcript_search
}  // namespace cal
