#pragma once
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <memory>

#include "platform/ReportData.h"
#include "platform/ReportLayout.h"
#include "platform/ReportPagination.h"

class QPainter;
class QPagedPaintDevice;

namespace cal::report {

// Offsets of the whole page, in twips (1440 to the inch), as the print
// margins of a school's printer are kept: they move every item right and down.
struct Margins {
  double leftTwips = 0;
  double topTwips = 0;
  static double twipsFromCm(double cm) { return cm / 2.54 * 1440.0; }
};

// Draws a layout with its rows: with a QPainter on any device (an image for the
// viewer, a printer, a PDF), the layout's point measures turned into the
// device's pixels. The painter's origin must be the paper's corner (a printer
// in full-page mode, a PDF without margins).
class ReportRenderer {
 public:
  // Throws cal::Error when the layout reads a column that the rows lack, so
  // nothing is drawn from a layout that cannot be filled.
  // `inSteps`: nothing is laid out yet, layOut() lays out the pages a few
  // rows at a time, so the first page can be shown while later ones are
  // laid out; drawn meanwhile, a page's count of pages reads "…".
  ReportRenderer(const Layout& layout, const ReportData& data, bool inSteps = false);

  // Lays out up to `rows` more rows; true once every page is laid out.
  bool layOut(int rows) const;
  bool laidOut() const { return !laying_; }
  // The pages laid out so far: every page once laidOut().
  int pageCount() const { return int(pages_.size()); }
  const QList<Page>& pages() const { return pages_; }
  const Layout& layout() const { return layout_; }
  // The rows the pages are laid out from.
  const ReportData& data() const { return data_; }

  void drawPage(QPainter& painter, int page, const Margins& margins) const;
  // A page as a picture of the whole paper at the given resolution, on white:
  // what a viewer shows at a zoom, or what a test reads barcodes from.
  QImage image(int page, const Margins& margins, double dotsPerInch) const;
  // The layout's paper, without margins: what a printer is set to before its
  // dialog, so the dialog offers the paper the page is drawn for.
  QPageLayout pageLayout() const;
  // Sets the device's paper to the layout's, without margins, lays out the
  // pages still to lay out and draws every page on it. False when the device cannot be drawn on (a printer or file
  // that would not open): nothing is drawn then.
  bool print(QPagedPaintDevice& device, const Margins& margins) const;

 private:
  Layout layout_;
  ReportData data_;
  // Laying out pages is a cache of the rows: it goes on in a const renderer.
  mutable QList<Page> pages_;
  mutable std::shared_ptr<Pagination> laying_;
};

}  // namespace cal::report
