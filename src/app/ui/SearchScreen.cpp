/*
 * Shows a list of rows in a grid that can be filtered, and reports the picked row through chosen()
 * and the end of the search through closed(). all_ keeps the full list and shown_ the indexes into
 * it of the rows on display, so a grid row is always translated through shown_. A double click,
 * loss of focus and closing the window each end the search, and finished_ lets that happen once.
 * wire() must run before setRows(), as it finds the grid.
 */
#include "app/ui/SearchScreen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace cal {

SearchScreen::SearchScreen(QWidget* caller, std::function<bool()> callerAtRest)
    : QWidget(caller, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      callerAtRest_(std::move(callerAtRest)) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void SearchScreen::wire(const QList<GridColumn>& columns) {
  columns_ = columns;
  grid_ = findChild<QTableWidget*>("Grid1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setColumnCount(int(columns.size()));
  QStringList headers;
  for (const GridColumn& c : columns) headers.append(c.header);
  grid_->setHorizontalHeaderLabels(headers);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { finish(true); });
  connect(findChild<QPushButton*>("filtrar"), &QPushButton::clicked, this, &SearchScreen::filtrar);
  connect(findChild<QPushButton*>("limpiar"), &QPushButton::clicked, this, &SearchScreen::limpiar);
  connect(findChild<QPushButton*>("aceptar"), &QPushButton::clicked, this, &SearchScreen::aceptar);
  connect(findChild<QPushButton*>("cancelar"), &QPushButton::clicked, this, &SearchScreen::cancelar);
}

void SearchScreen::open() {
  show();
  raise();
  activateWindow();
}

// New rows start unfiltered, even if the filter fields still hold something.
void SearchScreen::setRows(const QList<Record>& rows) {
  all_ = rows;
  filtered_ = false;
  redraw();
}

void SearchScreen::filtrar() {
  filtered_ = true;
  redraw();
}

void SearchScreen::limpiar() {
  clearFilterFields();
  filtered_ = false;
  redraw();
}

// If keep() accepts only rows 1 and 3 of five, shown_ becomes {1, 3} and grid row 1 stands for
// all_[3].
void SearchScreen::redraw() {
  shown_.clear();
  for (int i = 0; i < all_.size(); ++i)
    if (!filtered_ || keep(all_[i])) shown_.append(i);
  grid_->setRowCount(int(shown_.size()));
  for (int r = 0; r < shown_.size(); ++r) {
    const Record& row = all_[shown_[r]];
    const QColor colour = rowColour(row);
    for (int c = 0; c < columns_.size(); ++c) {
      auto* item = new QTableWidgetItem(columns_[c].text(row));
      item->setBackground(colour);
      grid_->setItem(r, c, item);
    }
  }
  // Makes the first row current, so there is one to hand back without a click.
  if (!shown_.isEmpty()) grid_->setCurrentCell(0, 0);
}

std::optional<Record> SearchScreen::currentRow() const {
  const int r = grid_->currentRow();
  if (r < 0 || r >= shown_.size()) return std::nullopt;
  return all_[shown_[r]];
}

int SearchScreen::shownRows() const { return int(shown_.size()); }

// Without a callerAtRest_ test the current row is handed back; otherwise its answer decides.
void SearchScreen::lostFocus() { finish(callerAtRest_ ? callerAtRest_() : true); }

void SearchScreen::finish(bool handBack) {
  if (finished_) return;
  finished_ = true;
  const auto row = handBack ? currentRow() : std::nullopt;
  // close() runs closeEvent() at once, which finds finished_ set and emits nothing.
  // WA_DeleteOnClose deletes later, from the event loop, so the signals below still leave a live
  // object.
  close();
  if (row) Q_EMIT chosen(resolve(*row));
  Q_EMIT closed();
}

void SearchScreen::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !finished_) {
    // A message box of our own process taking the focus is not the user leaving.
    lostFocus();
  }
}

// finished_ is still unset when the user closes the window from its title bar; the current row is
// then handed back.
void SearchScreen::closeEvent(QCloseEvent* e) {
  e->accept();
  if (!finished_) {
    finished_ = true;
    const auto row = currentRow();
    if (row) Q_EMIT chosen(resolve(*row));
    Q_EMIT closed();
  }
}

}  // namespace cal
