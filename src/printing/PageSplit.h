#pragma once
#include <QList>
#include <array>

namespace cal {

// How a transcript's subject lines fall on the two pages that list them. The
// layouts give each year a few rows of headings (the allowance), so the
// split counts them; filler rows strike out what is left of each page.
struct PageSplit {
  enum class Form { FourPage, TwoPage };

  int capacity = 0;        // T: rows of page 1, headings included
  int onPageOne = 0;       // C: the subject lines that go to page 1
  int allowance = 0;       // A: page 1's heading rows
  int fillersPageOne = 0;
  int linesPageTwo = 0;
  int yearsPageTwo = 0;    // distinct years among page 2's lines
  int fillersPageTwo = 0;

  // Page 1's capacity: 87 rows on a four-page form (82 when the transcript was
  // last printed, unannulled, on a series of 2017 or later), 75 on a two-page
  // form.
  static int capacityFor(Form form, bool lastPrintedOnTwoPageSeries);

  // `withText` counts each year's lines that have a subject text; `years` is
  // the year of each subject line, in print order.
  static PageSplit compute(Form form, int capacity, const std::array<int, 7>& withText, const QList<int>& years);
};

}  // namespace cal
