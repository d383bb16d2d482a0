#pragma once
#include <QObject>

#include "store/Record.h"

class QTableWidget;

namespace cal {

// One year page's grid Grid1 over its year table: "Asignatura" (editable,
// capitals, at most 100 characters), "Acción", "Fecha de Alta", "Fecha de
// Baja" and the box "Baja" (Check1) on every line. It reports what the user
// does; the editor decides what it means and shows the lines again.
class SubjectGrid : public QObject {
  Q_OBJECT
 public:
  SubjectGrid(QTableWidget* grid, int year, QObject* parent);

  QTableWidget* grid() const { return grid_; }
  int year() const { return year_; }

  void show(const QList<Record>& lines);
  void showLine(int row, const Record& line);
  void appendLine(const Record& line);
  QString typedText(int row) const;

 Q_SIGNALS:
  // The user left the subject cell of that line, changed or not.
  void subjectLeft(int row, const QString& text);
  void bajaToggled(int row, bool ticked);
  // Moving down from the last line.
  void appendWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void leave(int row);

  QTableWidget* grid_;
  int year_;
  int justLeft_ = -1;
};

}  // namespace cal
