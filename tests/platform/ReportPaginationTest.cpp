#include <gtest/gtest.h>

#include "platform/ReportLayoutParser.h"
#include "platform/ReportPagination.h"

using namespace cal;
using namespace cal::report;

namespace {

// Each page as its bands: kind, row, the count in brackets for group bands and
// the summary, and the top in points after "@".
QString describe(const Layout& layout, const QList<Page>& pages) {
  static const QStringList names = {"PH", "GH", "D", "GF", "S", "PF"};
  QStringList out;
  for (const Page& page : pages) {
    QStringList bands;
    for (const PlacedBand& p : page) {
      const Band& b = layout.bands[p.band];
      QString s = names[int(b.kind)] + (b.key.isEmpty() ? "" : b.key) + QString::number(p.row);
      if (b.kind == Band::Kind::GroupHeader || b.kind == Band::Kind::GroupFooter || b.kind == Band::Kind::Summary)
        s += "(" + QString::number(p.count) + ")";
      bands.append(s + "@" + QString::number(p.y));
    }
    out.append(bands.join(' '));
  }
  return out.join(" | ");
}

ReportData rows(const QList<QPair<QString, QString>>& keys) {
  QList<QVariantList> r;
  for (const auto& [g, k] : keys) r.append({g, k});
  return ReportData({"G", "K"}, r);
}

}  // namespace

TEST(ReportPagination, BandsFlowOverPagesWithGroupsAndTotals) {
  const QString head = "report 1\nunit pt\npage 100 100\nband pageheader 20\nband pagefooter 20\n";
  const QString grouped = head + "band groupheader 10 key=G\nband detail 10\nband groupfooter 10 key=G\nband summary 10\n";
  struct Case {
    QString layout;
    ReportData data;
    QString pages;
  };
  const QList<Case> cases = {
      // A group's header goes on the page of its first row.
      {grouped, rows({{"A", ""}, {"A", ""}, {"A", ""}, {"B", ""}}),
       "PH0@0 GHG0(3)@20 D0@30 D1@40 D2@50 GFG2(3)@60 PF2@80 | "
       "PH3@0 GHG3(1)@20 D3@30 GFG3(1)@40 S3(4)@50 PF3@80"},
      // A group's total goes on the page of its last row, and a group going
      // on over a page has its header again there.
      {grouped, rows({{"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}}),
       "PH0@0 GHG0(5)@20 D0@30 D1@40 D2@50 D3@60 PF3@80 | "
       "PH4@0 GHG4(5)@20 D4@30 GFG4(5)@40 S4(5)@50 PF4@80"},
      {grouped, rows({{"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}, {"A", ""}, {"A", ""},
                      {"A", ""}, {"A", ""}}),
       "PH0@0 GHG0(10)@20 D0@30 D1@40 D2@50 D3@60 D4@70 PF4@80 | "
       "PH5@0 GHG5(10)@20 D5@30 D6@40 D7@50 D8@60 PF8@80 | PH9@0 GHG9(10)@20 D9@30 GFG9(10)@40 S9(10)@50 PF9@80"},
      // A group's run ends where its key changes, even when it comes back.
      {head + "band groupheader 5 key=G\nband detail 5\n", rows({{"A", ""}, {"B", ""}, {"A", ""}}),
       "PH0@0 GHG0(1)@20 D0@25 GHG1(1)@30 D1@35 GHG2(1)@40 D2@45 PF2@80"},
      // Nested levels: a change of the outer key closes and opens the inner one.
      {head + "band groupheader 5 key=G\nband groupheader 5 key=K\nband detail 5\nband groupfooter 5 key=K\n"
              "band groupfooter 5 key=G\n",
       rows({{"A", "x"}, {"A", "x"}, {"B", "x"}}),
       "PH0@0 GHG0(2)@20 GHK0(2)@25 D0@30 D1@35 GFK1(2)@40 GFG1(2)@45 GHG2(1)@50 GHK2(1)@55 D2@60 GFK2(1)@65 "
       "GFG2(1)@70 PF2@80"},
      // Rows whose detail does not hold print nothing but still count.
      {head + "band detail 10 if=K!=9999\nband summary 10\n", rows({{"A", "1"}, {"A", "9999"}, {"A", "2"}}),
       "PH0@0 D0@20 D2@30 S2(3)@40 PF2@80"},
      // No rows: one page, the page bands reading no row.
      {grouped, rows({}), "PH-1@0 S-1(0)@20 PF-1@80"},
      // A band taller than the body still gets a page, alone.
      {head + "band detail 70\n", rows({{"A", ""}, {"B", ""}}), "PH0@0 D0@20 PF0@80 | PH1@0 D1@20 PF1@80"},
      // A page that ends above the paper's foot: the footer stands on that end.
      {"report 1\nunit pt\npage 100 100\nbottom 50\nband detail 10\nband pagefooter 10\n",
       rows({{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}, {"E", ""}}),
       "D0@0 D1@10 D2@20 D3@30 PF3@40 | D4@0 PF4@40"},
      // Without page bands the body is the whole page.
      {"report 1\nunit pt\npage 100 30\nband detail 10\n", rows({{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}}),
       "D0@0 D1@10 D2@20 | D3@0"},
  };
  for (const auto& c : cases) {
    const Layout layout = parseLayout(c.layout, "t.rpt");
    const QList<Page> whole = paginate(layout, c.data);
    EXPECT_EQ(describe(layout, whole).toStdString(), c.pages.toStdString()) << c.layout.toStdString();
    // Laid out a few rows at a time: each finished page is already the
    // whole report's own, and the last step leaves the same pages.
    for (int step : {1, 2, 3}) {
      Pagination laying(layout, c.data);
      bool done = false;
      while (!done) {
        done = laying.step(step);
        const QList<Page> finished = laying.finishedPages();
        ASSERT_LE(finished.size(), whole.size());
        EXPECT_EQ(describe(layout, finished), describe(layout, whole.mid(0, finished.size())))
            << "steps of " << step << ": " << c.layout.toStdString();
      }
      EXPECT_EQ(describe(layout, laying.finishedPages()), describe(layout, whole)) << step;
    }
  }
}
