/*
 * Turns a layout and its rows into drawn pages. The constructor checks the columns, then either
 * lays out every page at once or keeps a Pagination that layOut() advances, refreshing pages_ on
 * each call. Drawing goes through drawPage(), which image() calls on a picture and print() calls
 * page by page on a device. Positions stay in points until drawPage() scales them to the painter's
 * device.
 */
#include "platform/ReportRenderer.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <limits>

#include "platform/Code128.h"
#include "platform/Error.h"
#include "platform/ReportText.h"
#include "platform/ReportValues.h"

namespace cal::report {
namespace {

int alignment(const Item& item) {
  int h = Qt::AlignLeft;
  if (item.align == Item::Align::Center) h = Qt::AlignHCenter;
  if (item.align == Item::Align::Right) h = Qt::AlignRight;
  if (item.align == Item::Align::Justify) h = Qt::AlignJustify;
  return h | (item.wrap ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter | Qt::TextSingleLine);
}

}  // namespace

ReportRenderer::ReportRenderer(const Layout& layout, const ReportData& data, bool inSteps)
    : layout_(layout), data_(data) {
  for (const QString& column : layout_.columns())
    if (data_.column(column) < 0)
      throw Error(QStringLiteral("El diseño de informe «%1» usa la columna «%2», que sus datos no tienen.")
                      .arg(layout_.name, column));
  if (inSteps)
    laying_ = std::make_shared<Pagination>(layout_, data_);
  else
    pages_ = paginate(layout_, data_);
}

bool ReportRenderer::layOut(int rows) const {
  if (!laying_) return true;
  const bool done = laying_->step(rows);
  pages_ = laying_->finishedPages();
  // laidOut() reads an empty laying_ as finished, so it is dropped only after the last pages have
  // been copied out; later calls return true at once.
  if (done) laying_.reset();
  return done;
}

void ReportRenderer::drawPage(QPainter& painter, int page, const Margins& margins) const {
  if (page < 0 || page >= pageCount()) return;
  const double sx = painter.device()->logicalDpiX() / 72.0;
  const double sy = painter.device()->logicalDpiY() / 72.0;
  // Twenty twips make a point, so a margin of 1440 twips moves the page by 72 points. On a 600 dpi
  // device sx is 8.33, and that inch becomes 600 pixels.
  const double left = margins.leftTwips / 20.0, top = margins.topTwips / 20.0;
  auto rect = [&](double x, double y, double w, double h) {
    return QRectF((left + x) * sx, (top + y) * sy, w * sx, h * sy);
  };
  painter.save();
  for (const PlacedBand& placed : pages_[page]) {
    const Band& band = layout_.bands[placed.band];
    for (const Item& item : band.items) {
      if (!holds(item.conditions, data_, placed.row)) continue;
      const double y = placed.y + item.y;
      switch (item.kind) {
        case Item::Kind::Text:
        case Item::Kind::Field: {
          // Until the laying out ends pageCount() is only the count so far, so -1 is passed and
          // {pages} reads "…".
          const QString text = itemText(item, data_, placed.row, page, laidOut() ? pageCount() : -1, placed.count);
          const QFont font = itemFont(layout_, item);
          painter.setPen(Qt::black);
          if (item.wrap && band.grow) {
            // Laid out as the pages were counted, every line whole, the band
            // grown to hold them.
            const WrappedText wrapped = wrapText(font, text, item.width, item.align);
            painter.save();
            // The move is in device pixels, so it comes before the scaling, which turns layout
            // units into pixels: at 600 dpi, 8.33 / 16.67 halves them.
            painter.translate(rect(item.x, y, 0, 0).topLeft());
            painter.scale(sx / WrappedText::kUnitsPerPoint, sy / WrappedText::kUnitsPerPoint);
            wrapped.layout->draw(&painter, QPointF(0, 0));
            painter.restore();
            break;
          }
          painter.setFont(font);
          painter.drawText(rect(item.x, y, item.width, item.height), alignment(item), text);
          break;
        }
        case Item::Kind::Line:
        case Item::Kind::Box: {
          painter.setPen(QPen(Qt::black, item.lineWidth * sx, item.dashed ? Qt::DashLine : Qt::SolidLine));
          painter.setBrush(Qt::NoBrush);
          // Both ends are measured from the band's top: y already includes placed.y, while y2
          // needs it added.
          if (item.kind == Item::Kind::Line)
            painter.drawLine(QPointF((left + item.x) * sx, (top + y) * sy),
                             QPointF((left + item.x2) * sx, (top + placed.y + item.y2) * sy));
          else
            painter.drawRect(rect(item.x, y, item.width, item.height));
          break;
        }
        case Item::Kind::Barcode:
          code128::draw(painter, rect(item.x, y, item.width, item.height),
                        code128::symbols(data_.value(placed.row, data_.column(item.text)).toString()));
          break;
      }
    }
  }
  painter.restore();
}

QImage ReportRenderer::image(int page, const Margins& margins, double dotsPerInch) const {
  const double scale = dotsPerInch / 72.0;
  QImage out(qRound(layout_.page.width() * scale), qRound(layout_.page.height() * scale), QImage::Format_RGB32);
  // drawPage() takes its scale from the picture's own resolution, so this is set before painting,
  // or the drawing would not match the pixel size above. At 144 dpi, a page of 595 by 842 points
  // fills 1190 by 1684 pixels.
  out.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
  out.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
  out.fill(Qt::white);
  QPainter painter(&out);
  drawPage(painter, page, margins);
  return out;
}

QPageLayout ReportRenderer::pageLayout() const {
  const bool landscape = layout_.page.width() > layout_.page.height();
  // The size is given upright and the orientation turns it: 842 by 595 points becomes 595 by 842
  // plus Landscape. A wide size passed as it is would be turned back upright.
  const QSizeF portrait = landscape ? layout_.page.transposed() : layout_.page;
  return QPageLayout(QPageSize(portrait, QPageSize::Point, {}, QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

bool ReportRenderer::print(QPagedPaintDevice& device, const Margins& margins) const {
  // Finishes any stepwise laying out first, so that the loop and {pages} see the final page count.
  layOut(std::numeric_limits<int>::max());
  device.setPageLayout(pageLayout());
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int p = 0; p < pageCount(); ++p) {
    // begin() has already opened the first page, so newPage() is called only between pages.
    if (p > 0 && !device.newPage()) return false;
    drawPage(painter, p, margins);
  }
  return painter.end();
}

}  // namespace cal::report
