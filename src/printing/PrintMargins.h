#pragma once
#include <array>

#include "platform/ReportRenderer.h"

namespace cal {

class Database;

// The top and left print margins of the four certificate pages, in
// centimetres, as the installation keeps them: row 1 of `margenes` holds the
// defaults, row 2 "Usuario" the user's own once a margin has been changed.
class PrintMargins {
 public:
  // In the table's field order: page 1 top, page 1 left, … page 4 left.
  std::array<double, 8> values{};

  double top(int page) const { return values[2 * (page - 1)]; }
  double left(int page) const { return values[2 * (page - 1) + 1]; }
  void setTop(int page, double cm) { values[2 * (page - 1)] = cm; }
  void setLeft(int page, double cm) { values[2 * (page - 1) + 1] = cm; }
  // A page's margins as the renderer applies them.
  report::Margins forPage(int page) const;

  bool operator==(const PrintMargins&) const = default;

  // Row 1; zeros when the table lacks it.
  static PrintMargins defaults(Database& db);
  // Row 2, else the table's first row, else zeros.
  static PrintMargins current(Database& db);
  // Writes the eight values as row 2, making it the first time, as one write.
  static void store(Database& db, const PrintMargins& margins);
};

}  // namespace cal
