#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "store/Record.h"

namespace cal {

// The criteria of a program search: a title type (0 for all) and, per
// column, a text that the column must contain, letter case counting. An empty
// text sets no condition.
struct ProgramFilter {
  qint64 tipotitulo = 0;
  QList<QPair<QString, QString>> texts;  // column, text already trimmed

  bool keeps(const Record& row) const;
};

}  // namespace cal
