#pragma once
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

#include "platform/ReportData.h"
#include "platform/ReportLayout.h"

namespace cal::report {

// The font an item's text is written in.
QFont itemFont(const Layout& layout, const Item& item);

// The text of a field item on a row, or of a text item with its {column}
// placeholders filled from the row; {page}, {pages} and {count} as given,
// {pages} below 0 as "…" (a count not yet known).
QString itemText(const Item& item, const ReportData& data, int row, int page, int pages, int count);

// A wrapped item's text laid out in its width, lines broken between words or,
// for a word longer than the width, inside it, so that every character is
// drawn. It is laid out at a fixed fine resolution, whatever the device, so
// that the lines are the same on the screen, a printer and a PDF: its
// measures are in units of 1/kUnitsPerPoint point.
struct WrappedText {
  static constexpr double kUnitsPerPoint = 1200.0 / 72.0;
  std::shared_ptr<QTextLayout> layout;
  double heightPoints = 0;
};
WrappedText wrapText(const QFont& font, const QString& text, double widthPoints, Item::Align align);

}  // namespace cal::report
