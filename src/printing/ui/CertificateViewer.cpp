/*
 * Shows one certificate page in its own window and lets the user zoom, print or export it. open()
 * loads the layout before it creates the window, then disables the calling screen until the viewer
 * closes or is destroyed. Page changes, zoom changes and resizes in a fitted mode all end in
 * redraw(), which draws the current page from the renderer, margins and zoom. Printing and PDF
 * export use the same renderer and margins but not the zoom.
 */
#include "printing/ui/CertificateViewer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cerrno>

#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PdfExport.h"
#include "platform/ReportLayoutParser.h"
#include "platform/WriteFailure.h"
#include "printing/ReportChoice.h"
#include "printing/ViewerZoom.h"
#include "widgets/PageButtons.h"
#include "widgets/WindowOwner.h"

namespace cal {
namespace {

const QString kErrorTitle = QStringLiteral("Se ha producido un Error");

// One chooser shared by all viewers, created on first use. While it is empty, the normal print
// dialog is used.
std::function<bool(QPrinter&)>& chooser() {
  static std::function<bool(QPrinter&)> c;
  return c;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setToolTip(tip);
  return b;
}

}  // namespace

CertificateViewer* CertificateViewer::open(const ViewerPage& page, MessageService& messages, QWidget* screen) {
  // Also refuses a path that names a folder.
  if (!QFileInfo(page.reportPath).isFile()) {
    messages.show("Report file missing " + page.reportPath, box::Ok, "QVR");
    return nullptr;
  }
  std::unique_ptr<report::ReportRenderer> renderer;
  try {
    // Loading comes before the window is created and the screen disabled, so a layout that fails
    // leaves nothing to undo.
    renderer = std::make_unique<report::ReportRenderer>(report::loadLayout(page.reportPath), page.data);
  } catch (const Error& e) {
    messages.show(e.message(), box::Warning, kErrorTitle);
    return nullptr;
  }
  auto* viewer = new CertificateViewer(page, std::move(renderer), messages, screen);
  if (screen) screen->setEnabled(false);
  // Without a window manager to maximise it, the window fills the screen all the same.
  if (QScreen* s = screen ? screen->screen() : QGuiApplication::primaryScreen())
    viewer->setGeometry(s->availableGeometry());
  owner::tie(viewer, screen);
  owner::opened(viewer);
  viewer->showMaximized();
  viewer->raise();
  viewer->activateWindow();
  // Drawn after showing, because fitted zooms measure the scroll area. A percentage zoom is not
  // redrawn on resize, so it depends on this call for its first picture.
  viewer->redraw();
  return viewer;
}

void CertificateViewer::setPrinterChooser(std::function<bool(QPrinter&)> c) { chooser() = std::move(c); }

CertificateViewer::CertificateViewer(const ViewerPage& page, std::unique_ptr<report::ReportRenderer> renderer,
                                     MessageService& messages, QWidget* screen)
    // Above the printing screen, which stays on top like every screen.
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      page_(page),
      renderer_(std::move(renderer)),
      messages_(messages),
      screen_(screen),
      margins_{report::Margins::twipsFromCm(page.leftCm), report::Margins::twipsFromCm(page.topCm)},
      zoom_(viewerzoom::normalIndex()) {
  setObjectName("preview");
  // Closing deletes the viewer, so a caller that keeps the pointer must drop it on closed() or
  // hold a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("CRviewer - " + reportchoice::pageText(QFileInfo(page.reportPath).fileName()));
  build();
}

// Covers a viewer destroyed without a close event, which would otherwise leave the screen
// disabled. screen_ turns null by itself if the screen goes first.
CertificateViewer::~CertificateViewer() {
  if (!released_ && screen_) screen_->setEnabled(true);
}

void CertificateViewer::build() {
  auto* bar = new QHBoxLayout;
  pages_ = new PageButtons(this, bar, [this](int page) { showPage(page); });
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName("zoom");
  zoomBox_->setToolTip("Zoom");
  for (const viewerzoom::Choice& c : viewerzoom::choices()) zoomBox_->addItem(c.text);
  // Selected before the signal is connected below, so this does not start a redraw while the
  // window is still being built.
  zoomBox_->setCurrentIndex(zoom_);
  QPushButton* print = button(this, "imprimir", "Imprimir", "Imprimir la hoja");
  export_ = button(this, "exportar", "Exportar", "Exportar la hoja a un archivo PDF");
  export_->setEnabled(page_.exportAllowed);
  QPushButton* close = button(this, "cerrar", "Cerrar", "Cerrar la vista previa");
  bar->addWidget(zoomBox_);
  bar->addSpacing(16);
  bar->addWidget(print);
  bar->addWidget(export_);
  bar->addStretch();
  bar->addWidget(close);

  sheet_ = new QLabel;
  sheet_->setObjectName("hoja");
  sheet_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("CRViewer1");
  scroll_->setWidget(sheet_);
  // redraw() sizes the label to its picture; a resizable widget would be stretched to the viewport
  // instead.
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // Wheel events arrive at the viewport, so the filter sits there to catch them before the area
  // scrolls.
  scroll_->viewport()->installEventFilter(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(bar);
  column->addWidget(scroll_, 1);

  connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(i); });
  connect(print, &QPushButton::clicked, this, &CertificateViewer::print);
  connect(export_, &QPushButton::clicked, this, &CertificateViewer::exportPdf);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void CertificateViewer::showPage(int page) {
  // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs bounds in
  // order. With 3 pages, a request for page 5 gives 2.
  page = std::clamp(page, 0, std::max(0, pageCount() - 1));
  if (page == current_) return;
  current_ = page;
  redraw();
}

void CertificateViewer::setZoom(int choice) {
  if (choice < 0 || choice >= viewerzoom::choices().size()) return;
  zoom_ = choice;
  // Changing the box calls setZoom() again through its signal. By then zoom_ and the box agree, so
  // the nested call goes no deeper.
  if (zoomBox_->currentIndex() != choice) zoomBox_->setCurrentIndex(choice);
  redraw();
}

// Only the page on screen is drawn, at the zoom's resolution, so a long
// report or a large zoom never holds more than one picture.
void CertificateViewer::redraw() {
  const double dpi = logicalDpiX();
  // Points to screen pixels: 612 points at 96 dpi are 816 pixels.
  const QSizeF paper = renderer_->layout().page * (dpi / 72.0);
  // Room for a scroll bar, the frame and a small gap is taken off, so a fitted page does not bring
  // up scroll bars itself. An extent of 16 and a frame of 1 take off 26.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * scroll_->frameWidth() + 8;
  const QSizeF view(scroll_->width() - bar, scroll_->height() - bar);
  scale_ = viewerzoom::scale(viewerzoom::choices()[zoom_], paper, view);
  const qreal ratio = devicePixelRatioF();
  // Drawn with the screen's real pixels and then marked with the ratio: at ratio 2 the picture has
  // twice the pixels each way but keeps its size on screen.
  QImage picture = renderer_->image(current_, margins_, dpi * scale_ * ratio);
  picture.setDevicePixelRatio(ratio);
  sheet_->setPixmap(QPixmap::fromImage(std::move(picture)));
  sheet_->adjustSize();
  pages_->show(current_, pageCount());
}

bool CertificateViewer::eventFilter(QObject* watched, QEvent* e) {
  if (watched == scroll_->viewport() && e->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(e);
    if (wheel->modifiers() & Qt::ControlModifier && wheel->angleDelta().y() != 0) {
      // Steps from the scale now drawn, not from the list entry, so it also works from a fitted
      // zoom. Returning true keeps the page from scrolling as well.
      setZoom(viewerzoom::stepped(scale_, wheel->angleDelta().y()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void CertificateViewer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Only fitted zooms depend on the window's size. Resizes before the window is shown are skipped,
  // since open() draws once it is.
  if (viewerzoom::choices()[zoom_].mode != viewerzoom::Mode::Percent && isVisible()) redraw();
}

bool CertificateViewer::choosePrinter(QPrinter& printer) {
  if (chooser()) return chooser()(printer);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Imprimir");
  // Every page of the sheet goes to the printer: no range to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  return dialog.exec() == QDialog::Accepted;
}

// The page is handed to the printing screen's recording only once the
// dialog is accepted, and drawn only once the recording agrees: a cancelled
// dialog records nothing, a refused recording prints nothing.
void CertificateViewer::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(windowTitle());
  printer.setPageLayout(renderer_->pageLayout());
  if (!choosePrinter(printer)) return;
  // Tested first because calling an empty std::function throws.
  if (page_.beforePrint) {
    if (const Refusal refusal = page_.beforePrint()) {
      messages_.show(*refusal);
      return;
    }
  }
  // The dialog may offer another paper; the page is drawn for the layout's.
  printer.setFullPage(true);
  // beforePrint has already run at this point; a failure here shows a message and does not call
  // back to the printing screen.
  if (!renderer_->print(printer, margins_) || printer.printerState() == QPrinter::Error)
    messages_.show("No se pudo imprimir la hoja en la impresora elegida.", box::Warning, kErrorTitle);
}

void CertificateViewer::exportPdf() {
  // The button is disabled in this case, but the method is public and can be called without it.
  if (!page_.exportAllowed) return;
  const QString start = paths::desktopFolder();
  const QString base = QFileInfo(page_.reportPath).completeBaseName() + ".pdf";
  QString name = messages_.saveFile("Exportar a PDF", start.isEmpty() ? base : QDir(start).filePath(base), "PDF");
  if (name.isEmpty()) return;
  // "hoja" becomes "hoja.pdf"; a name that already has a suffix is kept as typed.
  if (QFileInfo(name).suffix().isEmpty()) name += ".pdf";
  try {
    report::writePdf(*renderer_, margins_, name, windowTitle());
  } catch (const Error& e) {
    messages_.show(e.message(), box::Warning, kErrorTitle);
  }
}

void CertificateViewer::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (!released_) {
    // Tells the destructor that the screen has been given back. This happens before closed() is
    // emitted, so its receivers find the screen enabled.
    released_ = true;
    if (screen_) screen_->setEnabled(true);
  }
  Q_EMIT closed();
}

}  // namespace cal
