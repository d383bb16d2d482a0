#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "listings/ui/ListingPreview.h"
#include "platform/ReportLayoutParser.h"
#include "platform/ReportRenderer.h"
#include "support/PartsInput.h"

using namespace cal;

namespace {

QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }
QImage shown(QWidget* w) { return w->findChild<QLabel*>("hoja")->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

// A listing longer than one step of laying out: its first page is shown at
// once, the later ones are laid out while the window takes its events, and
// then the first page is the one a whole laying out draws, count of pages
// and all; the buttons reach the last page.
TEST(ListingPreview, ShowsTheFirstPageAtOnceAndTheLaterOnesAsTheyAreLaidOut) {
  const report::Layout layout = report::parseLayout(
      "report 1\nunit pt\npage 300 200\nband detail 10\nband pagefooter 20\n"
      "text 10 0 200 10 \"Página {page} de {pages}\"\n",
      "t.rpt");
  QList<QVariantList> rows;
  for (int i = 0; i < 5000; ++i) rows.append(QVariantList{i});
  const report::ReportData data({"N"}, rows);
  const report::ReportRenderer whole(layout, data);
  ASSERT_EQ(whole.pageCount(), 278);

  ListingPreview preview(std::make_shared<report::ReportRenderer>(layout, data, true), nullptr);
  preview.resize(800, 600);
  preview.show();
  EXPECT_FALSE(preview.renderer().laidOut());
  EXPECT_TRUE(label(&preview, "paginas").startsWith("1 de ")) << label(&preview, "paginas").toStdString();
  EXPECT_TRUE(label(&preview, "paginas").endsWith("…"));
  for (int tries = 0; tries < 1000 && !preview.renderer().laidOut(); ++tries) QApplication::processEvents();
  ASSERT_TRUE(preview.renderer().laidOut());
  EXPECT_EQ(label(&preview, "paginas"), "1 de 278");
  const double dpi = preview.logicalDpiX() * preview.devicePixelRatioF();
  EXPECT_TRUE(shown(&preview) == whole.image(0, {}, dpi));

  test::input::clickAt(preview.findChild<QPushButton*>("ultima"));
  EXPECT_EQ(label(&preview, "paginas"), "278 de 278");
  EXPECT_TRUE(shown(&preview) == whole.image(277, {}, dpi));
  test::input::clickAt(preview.findChild<QPushButton*>("anterior"));
  EXPECT_EQ(label(&preview, "paginas"), "277 de 278");
}

}  // namespace
