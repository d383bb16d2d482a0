/*
 * Works out how many subject lines go on page 1, and from that the heading and filler rows of both
 * pages. compute() adds up the years until lines plus headings pass the capacity; the year where
 * that happens fixes the split.
 */
#include "printing/PageSplit.h"

#include <QSet>
#include <algorithm>

namespace cal {
namespace {

// Heading rows of page 1 when it reaches year k.
int allowanceFor(PageSplit::Form form, int k) { return form == PageSplit::Form::FourPage ? 3 * k - 1 : k + 1; }

}  // namespace

int PageSplit::capacityFor(Form form, bool lastPrintedOnTwoPageSeries) {
  if (form == Form::TwoPage) return 75;
  return lastPrintedOnTwoPageSeries ? 82 : 87;
}

// With 12 lines in each year and capacity 87 on a four-page form, year 6 overflows (72 + 17 = 89):
// 70 lines stay on page 1 and 14 go to page 2, two of year 6 and twelve of year 7.
PageSplit PageSplit::compute(Form form, int capacity, const std::array<int, 7>& withText, const QList<int>& years) {
  PageSplit s;
  s.capacity = capacity;
  const int lines = int(years.size());
  int reached = 0, sum = 0;
  for (int k = 1; k <= 7 && reached == 0; ++k) {
    sum += withText[k - 1];
    if (sum + allowanceFor(form, k) > capacity) reached = k;
  }
  if (reached > 0) {
    s.allowance = allowanceFor(form, reached);
    s.onPageOne = capacity - s.allowance;
    // Lines without a subject text go on page 1 as well when it reaches year 7.
    if (reached == 7) s.onPageOne += lines - sum;
  } else {
    // Everything fits, so headings count only up to the last year with a text, or one row when
    // there is none.
    s.onPageOne = lines;
    int last = 0;
    for (int y = 1; y <= 7; ++y)
      if (withText[y - 1] > 0) last = y;
    s.allowance = last > 0 ? allowanceFor(form, last) : 1;
  }
  // onPageOne can exceed the lines there are, so the index into years is bounded here.
  const int linesPageOne = std::clamp(s.onPageOne, 0, lines);
  s.fillersPageOne = std::max(0, capacity - s.onPageOne - s.allowance);
  s.linesPageTwo = lines - linesPageOne;
  QSet<int> yearsTwo;
  for (int i = linesPageOne; i < lines; ++i) yearsTwo.insert(years[i]);
  s.yearsPageTwo = int(yearsTwo.size());
  if (form == Form::FourPage)
    s.fillersPageTwo = std::max(0, 125 - (linesPageOne + s.fillersPageOne) - s.linesPageTwo);
  else
    s.fillersPageTwo = std::max(0, 60 - s.linesPageTwo - (1 + 2 * s.yearsPageTwo));
  return s;
}

}  // namespace cal
