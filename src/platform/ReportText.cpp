/*
 * Prepares what an item prints: its font, its text with the placeholders filled and, for wrapped
 * text, its lines. wrapText() takes a font and a text such as itemFont() and itemText() give, and
 * measures them against a shared in-memory image of fixed resolution instead of the device drawn
 * on.
 */
#include "platform/ReportText.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextOption>

#include "platform/ReportValues.h"

namespace cal::report {

QFont itemFont(const Layout& layout, const Item& item) {
  QFont font(item.fontFamily.isEmpty() ? layout.fontFamily : item.fontFamily);
  font.setPointSizeF(item.fontSize > 0 ? item.fontSize : layout.fontSize);
  font.setBold(item.bold);
  font.setItalic(item.italic);
  // No ligatures: a PDF's text must read back letter for letter ("fi", not "ﬁ").
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QString itemText(const Item& item, const ReportData& data, int row, int page, int pages, int count) {
  if (item.kind == Item::Kind::Field)
    return valueText(data.value(row, data.column(item.text)), item.format, item.decimals, item.blankZero);
  static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
  QString out;
  qsizetype from = 0;
  // Copies the text between placeholders and replaces each one: on page index 0 of 3,
  // "{page}/{pages}" gives "1/3". The three reserved names win over a column of the same name, and
  // "{}" stays as written because the pattern needs a character inside.
  for (const auto& m : placeholder.globalMatch(item.text)) {
    out += item.text.mid(from, m.capturedStart() - from);
    const QString name = m.captured(1);
    if (name == "page") out += QString::number(page + 1);
    else if (name == "pages") out += pages < 0 ? QStringLiteral("…") : QString::number(pages);
    else if (name == "count") out += QString::number(count);
    else out += valueText(data.value(row, data.column(name)));
    from = m.capturedEnd();
  }
  return out + item.text.mid(from);
}

namespace {

// The fine resolution every wrapped text is laid out at.
const QImage& layoutDevice() {
  // Only the resolution of this one-pixel image matters: 16.67 units per point times 72 is 1200
  // dpi, or 47244 dots per metre.
  static const QImage device = [] {
    QImage d(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(WrappedText::kUnitsPerPoint * 72.0 / 0.0254);
    d.setDotsPerMeterX(dotsPerMeter);
    d.setDotsPerMeterY(dotsPerMeter);
    return d;
  }();
  return device;
}

}  // namespace

WrappedText wrapText(const QFont& font, const QString& text, double widthPoints, Item::Align align) {
  WrappedText out;
  out.layout = std::make_shared<QTextLayout>(text, font, &layoutDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Qt::Alignment h = Qt::AlignLeft;
  if (align == Item::Align::Center) h = Qt::AlignHCenter;
  if (align == Item::Align::Right) h = Qt::AlignRight;
  if (align == Item::Align::Justify) h = Qt::AlignJustify;
  option.setAlignment(h);
  out.layout->setTextOption(option);
  const double width = widthPoints * WrappedText::kUnitsPerPoint;
  double y = 0;
  out.layout->beginLayout();
  for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
    // The width is set before the height is read, since it decides how much text the line takes.
    // Lines stack by their own heights: three of 200 units end at 600, which is 36 points.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  out.layout->endLayout();
  out.heightPoints = y / WrappedText::kUnitsPerPoint;
  return out;
}

}  // namespace cal::report
