// A page layout file that a school edited by hand: it loads as a layout with
// real measures, or is refused with its line and what is wrong.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/ReportLayoutParser.h"

using namespace cal;

namespace {

bool real(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path =
      fuzz::writeScratch("layout.rpt", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  try {
    const report::Layout l = report::loadLayout(path);
    fuzz::require(real(l.page.width()) && real(l.page.height()) && real(l.bottom) && real(l.fontSize),
                  "the page's measures are real");
    for (const report::Band& b : l.bands) {
      fuzz::require(real(b.height), "a band's height is real");
      for (const report::Item& it : b.items)
        fuzz::require(real(it.x) && real(it.y) && real(it.width) && real(it.height) && real(it.x2) &&
                          real(it.y2) && real(it.fontSize) && real(it.lineWidth),
                      "an item's measures are real");
    }
  } catch (const Error& e) {
    fuzz::require(e.message().contains("línea"), "a refusal names the line");
  }
  return 0;
}
