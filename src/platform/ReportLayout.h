#pragma once
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace cal::report {

// A page layout as read from a layout file: the page, a default font, and
// bands of items. Every position and size is in points (1/72 inch), whatever
// unit the file was written in; an item's position is relative to its band.

// A condition on a band's or an item's row: the column's text, blanks
// trimmed, equal (or, negated, unequal) to a value.
struct Condition {
  QString column;
  QString value;
  bool negated = false;
};

struct Item {
  enum class Kind { Text, Field, Line, Box, Barcode };
  Kind kind = Kind::Text;
  // Text, Field, Box, Barcode: the rectangle. Line: from (x, y) to (x2, y2).
  double x = 0, y = 0, width = 0, height = 0, x2 = 0, y2 = 0;
  // Text: the literal with its {placeholders}; Field and Barcode: the column.
  QString text;
  // Field: a date or date-time format and a number's decimals (-1: as it is).
  QString format;
  int decimals = -1;
  bool blankZero = false;
  // Text and Field.
  QString fontFamily;    // empty: the layout's font
  double fontSize = 0;   // 0: the layout's size
  bool bold = false, italic = false, wrap = false;
  enum class Align { Left, Center, Right, Justify };
  Align align = Align::Left;
  // Line and Box: the stroke's width, and a dashed stroke for a cutting line.
  double lineWidth = 0.5;
  bool dashed = false;
  QList<Condition> conditions;
};

struct Band {
  // A page header opens and a page footer closes every page; a group header
  // and footer open and close each run of rows with one value of their key
  // column (levels nest in the order their keys first appear); a detail band
  // prints once per row; the summary once after the last row.
  enum class Kind { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
  Kind kind = Kind::Detail;
  double height = 0;
  QString key;
  // How the key's value is written before runs are compared ("dd/MM/yyyy"
  // groups date-times by day); empty: as a field writes it.
  QString keyFormat;
  QList<Condition> conditions;
  // A growing band is as tall as its wrapped items' lines need, at least its
  // height, so no value is cut short.
  bool grow = false;
  QList<Item> items;
};

struct Layout {
  QString name;  // the file's name, for messages
  QSizeF page;   // in points
  // Where the page's usable height ends, from the origin; the page footer
  // stands on it. A top margin moves everything down, so a layout for paper
  // with a printed heading ends above the paper's foot. 0: the page's height.
  double bottom = 0;
  QString fontFamily = QStringLiteral("DejaVu Sans");
  double fontSize = 9;
  QList<Band> bands;

  // The group keys from the outermost level in.
  QStringList groupKeys() const;
  // Every column the layout reads, in the order first named.
  QStringList columns() const;
};

}  // namespace cal::report
