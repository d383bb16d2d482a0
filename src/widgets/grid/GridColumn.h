#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "store/Record.h"

namespace cal {

// One column of a record grid: what it shows of a row and how the user may
// change it. A grid is described by a list of these, left to right:
//
//   QList<GridColumn> columns = {
//       GridColumn::text("Asignatura", "descripcio").atMost(100).inCapitals().stretched(),
//       GridColumn::number("", "califica").withDigits(2, 2).within(0, 10),
//       GridColumn::codes("Calificación", "califica2").withOther(),
//       GridColumn::number("Mes", "mesasigna").withDigits(2),
//       GridColumn::check("Baja", "baja"),
//       GridColumn::shown("Fecha de Alta", [](const Record& r) { return ...; }),
//   };
//
// Kinds: a text (typed letters optionally made capitals, a typing limit); a
// number (at most `digits` digits before the point and `decimals` after it;
// with a range, a value typed outside it is kept as 0, never refused); a
// list of entries carrying codes, the row holding the chosen entry's code (a
// code no entry carries shows an empty cell and stays until another entry is
// chosen); a check box holding 1 or 0. A code list "withOther" reports the
// choice of an entry whose text begins with "OTRO" so the caller can open its
// quick-add screen. Entries of a list can be replaced while the grid is open
// (RecordTableModel::setEntries); so can a column's enabled state.
struct GridColumn {
  enum class Kind { Text, Number, Codes, Check };
  using Entries = QList<QPair<qint64, QString>>;
  using Text = std::function<QString(const Record&)>;
  using Colour = std::function<QColor(const Record&)>;

  Kind kind = Kind::Text;
  QString header;
  QString field;  // the row's field shown and edited; empty for a shown-only column
  bool readOnly = false;
  bool tabStop = true;   // false: Tab and Enter pass the column by
  bool stretch = false;  // takes the grid's spare width
  int maxLength = 0;     // texts: 0 for no limit of its own
  bool capitals = false;
  int digits = 9;  // numbers
  int decimals = 0;
  std::optional<QPair<double, double>> range;
  bool other = false;  // code lists
  Entries entries;
  Text display;              // replaces the field's own text when set
  Colour background;         // a colour of the column's own, over the grid's row colour
  Colour foreground;

  static GridColumn text(const QString& header, const QString& field);
  static GridColumn number(const QString& header, const QString& field);
  static GridColumn codes(const QString& header, const QString& field);
  static GridColumn check(const QString& header, const QString& field);
  // A read-only column showing what `display` makes of the row.
  static GridColumn shown(const QString& header, Text display);

  GridColumn& atMost(int characters) { maxLength = characters; return *this; }
  GridColumn& inCapitals() { capitals = true; return *this; }
  GridColumn& locked() { readOnly = true; return *this; }
  GridColumn& skipped() { tabStop = false; return *this; }
  GridColumn& stretched() { stretch = true; return *this; }
  GridColumn& withDigits(int before, int after = 0) { digits = before; decimals = after; return *this; }
  GridColumn& within(double low, double high) { range = QPair<double, double>(low, high); return *this; }
  GridColumn& withOther() { other = true; return *this; }
  GridColumn& withEntries(const Entries& list) { entries = list; return *this; }
  GridColumn& showing(Text how) { display = std::move(how); return *this; }
  GridColumn& onBackground(Colour how) { background = std::move(how); return *this; }
  GridColumn& inColour(Colour how) { foreground = std::move(how); return *this; }

  // The text a row shows in this column.
  QString textOf(const Record& row) const;
  // The entry of a code list carrying `code`; -1 when none does.
  int entryOf(qint64 code) const;
  // An entry that hands over to a quick-add screen: its text, blanks
  // trimmed, begins with "OTRO".
  static bool isOther(const QString& entryText);
};

}  // namespace cal
