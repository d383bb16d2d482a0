#pragma once
#include <QString>

#include "printing/PaperFormChecks.h"
#include "printing/PrintingState.h"
#include "printing/SheetBuilder.h"

namespace cal {

// A press of a certificate page's button on the printing screen: the page's
// data set gets the paper form (page 1) and, for a partial print, its marks;
// then the press either goes to the viewer with the page's layout, asks the
// reprint question of a page already printed, or is refused. The caller
// writes the page's files again before the viewer opens, and for a two-page
// form rebuilds the sets before the press.
struct PagePress {
  enum class Next { Refused, Viewer, ReprintQuestion };
  Next next = Next::Refused;
  Refusal refusal;
  QString reportFile;  // the layout to show
  int copyCode = 0;    // as page 1's data set now holds it

  static PagePress press(int page, const PrintingState& state, qint64 establishmentSeries,
                         const paperform::Range& range, SheetBuilder::Build& build);
};

}  // namespace cal
