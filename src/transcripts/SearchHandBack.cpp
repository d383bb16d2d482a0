/*
 * Loads the transcript of a row chosen in the search and puts the editor in modifying mode.
 */
#include "transcripts/SearchHandBack.h"

#include "transcripts/TranscriptSession.h"

namespace cal::transcript_search {

EditorControls handBack(TranscriptSession& session, const Record& chosen) {
  const TranscriptKey key{chosen.text("cue"), chosen.text("anexo"), chosen.integer("tipodoc"),
                          TranscriptKey::storedDocument(chosen.text("documento")), chosen.integer("carrera")};
  session.load(key);
  session.setMode(EditorMode::Modifying);
  // The controls are worked out from the header copy, so the load must come first.
  EditorControls c = EditorControls::loaded(session.working().header());
  c.showsNoCopyKind = false;
  return c;
}

}  // namespace cal::transcript_search
