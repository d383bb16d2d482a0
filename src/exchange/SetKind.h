#pragma once
#include <QString>

namespace cal::exchange {

// The two sets share one layout; they differ in their prefix, their folder,
// which transcripts they list and what their export marks.
struct SetKind {
  QString prefix;   // "PIM_"
  QString leaf;     // the folder under Exportacion/<cue><anexo>
  QString copied;   // the closing message after "En ", the folder and its separator
  bool marksExported = false;

  static const SetKind& forPrinting();
  static const SetKind& forAuthority();
};

}  // namespace cal::exchange
