#pragma once
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Messages.h"
#include "platform/ReportData.h"
#include "platform/ReportRenderer.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace cal {
class MessageService;
class PageButtons;

// One certificate page as the printing screen hands it to the viewer.
struct ViewerPage {
  QString reportPath;            // the layout file in the report folder
  double topCm = 0, leftCm = 0;  // margins; applied in twips via report::Margins::twipsFromCm
  report::ReportData data;       // the page's data set (SheetSet::data())
  bool exportAllowed = true;     // false for a "Definitivo" page of copy code > 0
  // Runs when the print dialog was accepted, before anything goes to the printer.
  // Returns none to go on printing, or a refusal (shown through the message
  // service; nothing printed). A cancelled dialog never calls it.
  std::function<Refusal()> beforePrint;
};

// The certificate viewer "preview": one page's layout drawn with its rows and
// margins, at a zoom, with the print button that lets the printing screen
// record the page once the print dialog is accepted, and a PDF export where
// the page may be kept as a file.
class CertificateViewer : public QWidget {  // a top-level window
  Q_OBJECT
 public:
  // Shows "Report file missing " + path (type 0, title "QVR") and returns nullptr when the
  // file does not exist; a layout file that does not parse: its Spanish refusal, nullptr.
  // Otherwise disables `screen` (may be null), opens maximised, caption
  // "CRviewer - " + the page text from ReportChoice, deletes itself on
  // close, re-enables `screen` and emits closed().
  static CertificateViewer* open(const ViewerPage& page, MessageService& messages, QWidget* screen);
  // Test seam: replaces the print dialog. Receives the printer, returns true for "accepted"
  // (a test sets the printer to PDF output and returns true). Default: QPrintDialog.
  static void setPrinterChooser(std::function<bool(QPrinter&)> chooser);  // empty = default
  void print();                 // what the print button does (tests call it)
  void exportPdf();             // what the export button does (uses MessageService::saveFile)

  ~CertificateViewer() override;

  // The page shown (0-based) and how many the layout made of the rows.
  int currentPage() const { return current_; }
  int pageCount() const { return renderer_->pageCount(); }
  void showPage(int page);
  // The zoom list's entry to use (viewerzoom::choices()).
  void setZoom(int choice);
  // The scale the page is drawn at now (1 = real size).
  double zoomScale() const { return scale_; }
  report::Margins margins() const { return margins_; }

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Ctrl and the mouse wheel over the page step the zoom.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CertificateViewer(const ViewerPage& page, std::unique_ptr<report::ReportRenderer> renderer,
                    MessageService& messages, QWidget* screen);
  void build();
  void redraw();
  bool choosePrinter(QPrinter& printer);

  ViewerPage page_;
  std::unique_ptr<report::ReportRenderer> renderer_;
  MessageService& messages_;
  QPointer<QWidget> screen_;
  report::Margins margins_;
  int current_ = 0;
  int zoom_ = 0;
  double scale_ = 1;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheet_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  PageButtons* pages_ = nullptr;
  QPushButton* export_ = nullptr;
  bool released_ = false;
};

}  // namespace cal
