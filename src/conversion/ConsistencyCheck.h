#pragma once
#include <QList>
#include <QString>

#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"

namespace cal {

// The eleven reference checks of the previous database, run over its tables
// as read; changes nothing anywhere but the error workbooks, and returns what
// the user is to be told. A failed query throws PreviousQueryFailed after
// writing error.txt.
class ConsistencyCheck {
 public:
  ConsistencyCheck(PreviousTables& tables, Progress progress) : tables_(tables), progress_(std::move(progress)) {}
  CheckFindings run();

 private:
  struct Found {
    QString table;  // the previous table whose rows the error table holds
    QList<QVariantList> rows;
  };
  // The error workbooks go to the desktop, or to the install folder when the
  // user has none; returns the folder used. `cut` tells of each workbook that
  // could not hold all its rows.
  QString writeWorkbooks(const QList<Found>& found, bool& onDesktop, QStringList& cut);

  PreviousTables& tables_;
  Progress progress_;
};

}  // namespace cal
