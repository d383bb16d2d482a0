/*
 * Shows a report page by page while the rest of it is still being laid out. The constructor builds
 * the controls, lays out rows until there is a page to draw, and layOutMore then goes on in steps
 * from the event loop. Screen, page count and PDF all use the one shared renderer; printing only
 * prepares the printer and leaves the painting to the receiver of paintRequested.
 */
#include "listings/ui/ListingPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PdfExport.h"
#include "platform/ReportRenderer.h"
#include "widgets/PageButtons.h"

namespace cal {
namespace {

// Rows laid out at a time between the window's events: a few
// milliseconds' work, the rows read from the stored tables included. Until
// the first page is whole, fewer: a page holds some tens of rows, and it
// shows without waiting for the rows after it.
constexpr int kStep = 250;
constexpr int kFirstStep = 100;

}  // namespace

ListingPreview::ListingPreview(std::shared_ptr<const report::ReportRenderer> renderer, QWidget* parent)
    : QDialog(parent), renderer_(std::move(renderer)) {
  setObjectName("preview");
  auto* bar = new QHBoxLayout;
  pages_ = new PageButtons(this, bar, [this](int page) { showPage(page); });
  auto* print = new QPushButton("Imprimir", this);
  print->setObjectName("imprimir");
  auto* pdf = new QPushButton("Exportar", this);
  pdf->setObjectName("exportar");
  pdf->setToolTip("Exportar el listado a un archivo PDF");
  auto* close = new QPushButton("Cerrar", this);
  close->setObjectName("cerrar");
  bar->addSpacing(16);
  bar->addWidget(print);
  bar->addWidget(pdf);
  bar->addStretch();
  bar->addWidget(close);

  sheet_ = new QLabel;
  sheet_->setObjectName("hoja");
  sheet_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(sheet_);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(bar);
  column->addWidget(scroll_, 1);

  connect(print, &QPushButton::clicked, this, &ListingPreview::print);
  connect(pdf, &QPushButton::clicked, this, &ListingPreview::exportPdf);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  while (!renderer_->laidOut() && renderer_->pageCount() == 0) renderer_->layOut(kFirstStep);
  redraw();
  // A zero timer fires once control is back in the event loop, so the window can paint and take
  // clicks between steps.
  if (!renderer_->laidOut()) QTimer::singleShot(0, this, &ListingPreview::layOutMore);
}

void ListingPreview::layOutMore() {
  // True ends the chain of timers with a full redraw; before that only the bar is renewed, as the
  // page count may have grown.
  if (renderer_->layOut(kStep)) {
    redraw();
    return;
  }
  redrawBar();
  QTimer::singleShot(0, this, &ListingPreview::layOutMore);
}

int ListingPreview::pageCount() const { return renderer_->pageCount(); }

void ListingPreview::showPage(int page) {
  // The inner max keeps the upper bound from being -1 when there are no pages, which std::clamp
  // does not allow. With 5 pages, a request for page 9 gives 4.
  page = std::clamp(page, 0, std::max(0, pageCount() - 1));
  if (page == current_) return;
  current_ = page;
  redraw();
}

// Only the page on screen is drawn, at the screen's resolution.
void ListingPreview::redraw() {
  const qreal ratio = devicePixelRatioF();
  // At 96 dpi and a ratio of 1.5 the page is drawn at 144 dpi; the ratio set on the picture then
  // keeps its size on screen that of 96 dpi.
  QImage picture = renderer_->image(current_, {}, logicalDpiX() * ratio);
  picture.setDevicePixelRatio(ratio);
  sheet_->setPixmap(QPixmap::fromImage(std::move(picture)));
  // A scroll area does not resize its widget by default, so the label must take the picture's size
  // itself.
  sheet_->adjustSize();
  redrawBar();
}

void ListingPreview::redrawBar() {
  pages_->show(current_, pageCount(), !renderer_->laidOut());
}

void ListingPreview::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(windowTitle());
  printer.setPageLayout(renderer_->pageLayout());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Imprimir");
  if (dialog.exec() != QDialog::Accepted) return;
  printer.setFullPage(true);
  // The printer is a local object, so the receiver must finish painting before the signal returns;
  // a queued connection would get a dangling pointer.
  Q_EMIT paintRequested(&printer);
}

void ListingPreview::exportPdf() {
  const QString start = paths::desktopFolder();
  const QString base = windowTitle() + ".pdf";
  QString name = messages().saveFile("Exportar a PDF", start.isEmpty() ? base : QDir(start).filePath(base), "PDF");
  if (name.isEmpty()) return;
  // Only a name without a suffix gets one: "lista" becomes "lista.pdf", while "lista.txt" stays.
  if (QFileInfo(name).suffix().isEmpty()) name += ".pdf";
  try {
    report::writePdf(*renderer_, {}, name, windowTitle());
  } catch (const Error& e) {
    messages().show(e.message(), box::Warning, "Se ha producido un Error");
  }
}

}  // namespace cal
