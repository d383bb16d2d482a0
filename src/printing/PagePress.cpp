/*
 * Decides what follows a press on one of pages 1 to 4: a reprint question, a refusal or the
 * viewer. It changes the given build in place before deciding, so those changes stay whatever the
 * outcome.
 */
#include "printing/PagePress.h"

#include "printing/ReportChoice.h"

namespace cal {

PagePress PagePress::press(int page, const PrintingState& state, qint64 establishmentSeries,
                           const paperform::Range& range, SheetBuilder::Build& build) {
  PagePress out;
  if (page < 1 || page > 4 || build.sets.size() < page) return out;
  // The fallback series only helps choose the report file; the paper form and the refusal check
  // get state.series as it is, even 0.
  const qint64 series = state.series != 0 ? state.series : establishmentSeries;
  if (page == 1) build.sets[0].setPaperForm(state.series, state.number);
  out.copyCode = build.sets[0].rows().isEmpty() ? 0 : build.sets[0].value(0, "COPIA").toInt();
  if (!state.definitive && page <= 2) build.sets[page - 1].markPartial();
  out.reportFile = reportchoice::file(page, int(series), !state.definitive, build.coupon == 1);

  // This comes before pressRefusal(), so a reprint question leaves the refusal unset.
  if (state.pages[page - 1] == 1) {
    out.next = Next::ReprintQuestion;
    return out;
  }
  out.refusal = paperform::pressRefusal(state.definitive, state.copyCode, state.series, state.number, range);
  out.next = out.refusal ? Next::Refused : Next::Viewer;
  return out;
}

}  // namespace cal
