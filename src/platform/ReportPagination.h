#pragma once
#include <QList>
#include <memory>

#include "platform/ReportData.h"
#include "platform/ReportLayout.h"

namespace cal::report {

// One band put on a page: which band, the row it reads (-1: none), where its
// top lies on the page (points), and the rows it stands for (a group's size
// for group bands, every row for the summary and the page bands).
struct PlacedBand {
  int band = 0;
  int row = -1;
  double y = 0;
  int count = 0;
  double height = 0;  // the band's height on that row (a growing band's grown)
};

using Page = QList<PlacedBand>;

// Lays the bands out on pages: a page header at the top of every page and a
// page footer at its foot, reading the page's first and last rows; between
// them group headers, detail rows, group footers and the summary, a new page
// begun when the next band does not fit. A group's footer goes on the page of
// its last row, a group's first row on the page of its header, and a group
// continued on a new page has its header again there. There is always one page.
QList<Page> paginate(const Layout& layout, const ReportData& data);

class Paginator;
// The same laying out a few rows at a time, so a long report's first page
// can be shown while its later ones are laid out. Keeps its own (shared)
// copies of the layout and the rows.
class Pagination {
 public:
  Pagination(const Layout& layout, const ReportData& data);
  ~Pagination();
  // Lays out up to `rows` more rows; true once every page is laid out.
  bool step(int rows);
  bool done() const;
  // The pages that take no more bands, in order: every page once done().
  QList<Page> finishedPages() const;

 private:
  std::unique_ptr<Paginator> paginator_;
};

}  // namespace cal::report
