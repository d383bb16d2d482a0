#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ListingFixture.h"
#include "listings/ListingQuery.h"
#include "listings/ListingReport.h"
#include "platform/ReportRenderer.h"
#include "platform/ReportText.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::listings;

namespace {

constexpr double kDpi = 150;

int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qGray(line[x]) < 160) ++n;
  }
  return n;
}

// The ink of every page of the listing drawn from these rows.
int listingInk(const Request& r, const QList<Record>& rows) {
  // Without the rules: a thin line's ink changes with where it falls between
  // pixels, which a grown row moves.
  report::Layout textOnly = layout(r);
  for (report::Band& b : textOnly.bands)
    b.items.removeIf([](const report::Item& i) {
      return i.kind == report::Item::Kind::Line || i.kind == report::Item::Kind::Box;
    });
  const report::ReportRenderer renderer(textOnly, reportData(r, rows, QDateTime(QDate(2024, 6, 3), QTime(9, 5))));
  int ink = 0;
  for (int p = 0; p < renderer.pageCount(); ++p) ink += darkPixels(renderer.image(p, {}, kDpi));
  return ink;
}

// The ink of the text drawn alone, on one line, nothing cutting it.
int inkAlone(const QFont& font, const QString& text) {
  QImage image(int(text.size() * font.pointSizeF() * 1.2 * kDpi / 72) + 40, int(font.pointSizeF() * 3 * kDpi / 72),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(kDpi / 0.0254));
  image.setDotsPerMeterY(qRound(kDpi / 0.0254));
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(20, image.height() * 0.6), text);
  p.end();
  return darkPixels(image);
}

// What every item that prints the column would draw of the value alone.
int expectedInk(const report::Layout& l, const QString& column, const QString& value) {
  int ink = 0;
  for (const report::Band& b : l.bands)
    for (const report::Item& item : b.items) {
      const bool prints = item.kind == report::Item::Kind::Field ? item.text == column
                                                                 : item.text.contains("{" + column + "}");
      if (prints && (item.kind == report::Item::Kind::Field || item.kind == report::Item::Kind::Text))
        ink += inkAlone(report::itemFont(l, item), value);
    }
  return ink;
}

}  // namespace

// A row whose values fill their fields' whole widths with the widest
// letters, drawn as an image: each value leaves on the page the ink it has
// when drawn alone, so none is cut short (a PDF's text layer would hold a
// clipped value whole; only the picture shows what is printed).
TEST(ListingLayouts, TheWidestValuesPrintWhole) {
  test::TempInstall t;
  t.setUp();
  test::fillListingFixture(t);
  const QList<std::pair<QString, QString>> widest = {
      {"apellido", QString(25, 'W')},
      {"nombres", QString(25, 'M')},
      {"documento", "20000529"},
      {"destipodoc", QString(20, 'W')},
      {"descopia", "Prueba Impresión"},
      {"descarrera", QString("PROFESORADO DE EDUCACIÓN SECUNDARIA EN MATEMÁTICA ").repeated(5).left(240)},
  };
  for (Kind kind : {Kind::Pending, Kind::Printed})
    for (Arrangement a : {Arrangement::ByProgram, Arrangement::ByDate, Arrangement::Alphabetical,
                          Arrangement::DateOrder}) {
      const Request r{kind, "", "", false, 0, a};
      SCOPED_TRACE(layoutName(kind, a).toStdString());
      const Key k = principalKey(t.db());
      QList<Record> rows = run(t.db(), r, {}, k.cue, k.anexo);
      ASSERT_FALSE(rows.isEmpty());
      rows = rows.mid(0, 1);
      for (const auto& [column, value] : widest) rows[0].set(column, value);
      const int whole = listingInk(r, rows);
      const report::Layout l = layout(r);
      for (const auto& [column, value] : widest) {
        SCOPED_TRACE(column.toStdString());
        QList<Record> without = rows;
        without[0].set(column, QString());
        const int expected = expectedInk(l, column, value);
        if (expected == 0) continue;  // a column this layout does not print
        const int drawn = whole - listingInk(r, without);
        EXPECT_NEAR(drawn, expected, expected * 0.12);
      }
    }
}
