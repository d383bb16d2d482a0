/*
 * Shows one year's subject lines in a table widget and turns what the user does into signals,
 * without changing the records itself. Lines come in through show(), showLine() and appendLine(),
 * which block the table's signals so that drawing is not taken for typing. Leaving a subject cell
 * can be noticed twice, by the changed item and by the moved cursor, and justLeft_ makes the two
 * count as one.
 */
#include "plans/ui/SubjectGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/ui/FormBinder.h"
#include "platform/DateText.h"

namespace cal {
namespace {

// The order matches the header labels set in the constructor.
enum Column { Subject, Action, Added, Withdrawn, Box };

const QColor kWhite(255, 255, 255);
const QColor kGrey(239, 239, 239);

class SubjectDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(100);
    binder::capitals(e);
    return e;
  }
};

QTableWidgetItem* readOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Leaving out the editable flag keeps the cell from being typed in, while it can still be
  // selected.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// An empty stamp is drawn in the grey of the background, so it hardly shows.
QTableWidgetItem* stamp(const QDateTime& t) {
  auto* item = readOnly(datetext::dateTime(t));
  item->setForeground(t.isValid() ? QColor(Qt::black) : kGrey);
  return item;
}

}  // namespace

SubjectGrid::SubjectGrid(QTableWidget* grid, int year, QObject* parent) : QObject(parent), grid_(grid), year_(year) {
  grid_->setColumnCount(5);
  grid_->setHorizontalHeaderLabels({"Asignatura", "Acción", "Fecha de Alta", "Fecha de Baja", "Baja"});
  grid_->setItemDelegateForColumn(Subject, new SubjectDelegate(grid_));
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionResizeMode(Subject, QHeaderView::Stretch);
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != Subject) return;
    // The editor shows the line again, which replaces this item.
    const int row = item->row();
    // If row 2 was edited and the cursor moves to row 3, this emits subjectLeft for row 2 and sets
    // justLeft_ to 2. The cell change that follows finds 2 as its previous row, stays silent and
    // resets the mark to -1. Without an edit the mark is -1, and the cell change itself reports
    // the leaving.
    leave(row);
    justLeft_ = row;
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int previousColumn) {
    // A cell whose new text was just taken needs no second leaving.
    const bool handled = previousRow == justLeft_;
    justLeft_ = -1;
    if (previousColumn == Subject && previousRow >= 0 && !handled) leave(previousRow);
  });
}

void SubjectGrid::leave(int row) {
  // The previous row may be gone if the table has shrunk meanwhile.
  if (row < grid_->rowCount()) Q_EMIT subjectLeft(row, typedText(row));
}

QString SubjectGrid::typedText(int row) const {
  const QTableWidgetItem* item = grid_->item(row, Subject);
  return item ? item->text() : QString();
}

void SubjectGrid::show(const QList<Record>& lines) {
  const QSignalBlocker block(grid_);
  // Going through zero rows drops the old items and check boxes, so each line is built anew.
  grid_->setRowCount(0);
  grid_->setRowCount(int(lines.size()));
  for (int r = 0; r < lines.size(); ++r) showLine(r, lines[r]);
  justLeft_ = -1;
  if (!lines.isEmpty()) grid_->setCurrentCell(0, Subject);
}

void SubjectGrid::appendLine(const Record& line) {
  const QSignalBlocker block(grid_);
  grid_->setRowCount(grid_->rowCount() + 1);
  showLine(grid_->rowCount() - 1, line);
}

void SubjectGrid::showLine(int row, const Record& line) {
  const QSignalBlocker block(grid_);
  auto* subject = new QTableWidgetItem(line.text("descripcio"));
  subject->setBackground(line.integer("cerrados") == 0 ? kWhite : kGrey);
  grid_->setItem(row, Subject, subject);
  grid_->setItem(row, Action, readOnly(line.text("accion")));
  grid_->setItem(row, Added, stamp(line.stamp("fechalta")));
  grid_->setItem(row, Withdrawn, stamp(line.stamp("fechbaja")));
  grid_->setItem(row, Box, readOnly(QString()));
  // A line drawn again keeps its check box, so the toggled signal is connected once per row. The
  // connection remembers the row number, which holds because rows are added at the end and removed
  // all together.
  auto* box = qobject_cast<QCheckBox*>(grid_->cellWidget(row, Box));
  if (!box) {
    box = new QCheckBox;
    box->setObjectName("Check1");
    grid_->setCellWidget(row, Box, box);
    connect(box, &QCheckBox::toggled, this, [this, row](bool ticked) { Q_EMIT bajaToggled(row, ticked); });
  }
  // The table's blocker does not cover the box, which needs its own, or setting the tick would be
  // reported as the user's.
  const QSignalBlocker quiet(box);
  box->setChecked(line.integer("baja") == 1);
}

bool SubjectGrid::eventFilter(QObject* watched, QEvent* e) {
  // In an empty table the current row is -1 and so is the row count less one, so the down key also
  // asks for a first line.
  if (watched == grid_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down &&
      grid_->isEnabled() && grid_->currentRow() == grid_->rowCount() - 1) {
    const int column = std::max(grid_->currentColumn(), 0);
    Q_EMIT appendWanted();
    // The line is expected to be appended during the signal: with three lines, the cursor goes
    // from row 2 to the new row 3 in the same column.
    grid_->setCurrentCell(grid_->rowCount() - 1, column);
    return true;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace cal
