#pragma once
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

#include "widgets/grid/YearPages.h"

class QTabWidget;

namespace cal {
class Database;
class TranscriptSession;

// The transcript editor's seven year grids over its year tables: subject,
// grade, grade type, condition, month, year and establishment. What the user
// leaves in a cell goes through the session's rule for it; a choice of
// "OTRO" asks for the catalogue's quick-add screen, which answers the row
// that asked.
class YearGrids : public QObject {
  Q_OBJECT
 public:
  // `birth` and `graduation` read the header's dates as they stand on screen.
  YearGrids(QTabWidget* frame, Database& db, TranscriptSession& session, std::function<QDate()> birth,
            std::function<QDate()> graduation);

  YearPages* pages() const { return pages_; }
  // Shows the year tables' rows again.
  void show();
  // Refills the three lists of every page with the principal establishment's
  // entries; `activeOnly` while adding.
  void fillLists(bool activeOnly);
  void setEnabled(bool on);

  // The quick-add screen's answers, for the column it fills (califica2,
  // condicion or establecim) on the page that asked.
  void refill(const QString& field, const QList<QPair<qint64, QString>>& entries);
  void answer(const QString& field, const QString& page, qint64 code);
  void restore(const QString& field, const QString& page);

 Q_SIGNALS:
  void averageChanged(double average);
  // A list's "OTRO" was chosen: open that catalogue's quick-add screen.
  void quickAddWanted(const QString& quickAdd, const QString& page);

 private:
  void left(int year, int row, int column);
  void edited(int year, int row, int column);
  void otherChosen(int year, int row, int column, qint64 previous);
  void showRow(int year, int row);
  int columnOf(const QString& field) const;

  struct Asking {
    int year = 0, row = -1;
    QString field;
    qint64 previous = 0;
  };

  Database& db_;
  TranscriptSession& session_;
  std::function<QDate()> birth_, graduation_;
  YearPages* pages_;
  std::optional<Asking> asking_;
};

}  // namespace cal
