#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace cal {
class PageButtons;
namespace report {
class ReportRenderer;
}

// The preview of a listing: one page at a time, drawn only when it is shown,
// so a long listing holds the picture of the page on screen and no other.
// The first page is shown as soon as it is laid out; the later ones are laid
// out a few rows at a time while the window takes its events, and the page
// shown is drawn again with the count of pages once that is known.
// "Imprimir" asks for the printer and draws every page on it through
// paintRequested; "Exportar" writes every page into a PDF file.
class ListingPreview : public QDialog {
  Q_OBJECT
 public:
  ListingPreview(std::shared_ptr<const report::ReportRenderer> renderer, QWidget* parent);

  const report::ReportRenderer& renderer() const { return *renderer_; }
  int currentPage() const { return current_; }
  int pageCount() const;
  void showPage(int page);

 Q_SIGNALS:
  // Draw every page on the printer.
  void paintRequested(QPrinter* printer);

 private:
  void print();
  void exportPdf();
  void redraw();
  void layOutMore();
  void redrawBar();

  std::shared_ptr<const report::ReportRenderer> renderer_;
  int current_ = 0;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheet_ = nullptr;
  PageButtons* pages_ = nullptr;
};

}  // namespace cal
