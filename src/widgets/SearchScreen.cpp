#include "widgets/SearchScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWindow>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "widgets/FieldNames.h"
#include "widgets/grid/RecordFilter.h"
#include "widgets/EnterKey.h"
#include "widgets/WindowOwner.h"
#include "widgets/WindowPlacement.h"
#include "widgets/grid/RecordTableModel.h"

namespace cal {

SearchScreen::SearchScreen(QWidget* caller, std::function<bool()> callerAtRest)
    // A dialog of its caller: the window system keeps it above the caller.
    : QWidget(caller, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      callerAtRest_(std::move(callerAtRest)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Its filter fields take Enter and are typed over as a screen's fields are.
  enterkey::install();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
    if (now && now == windowHandle()) hadFocus_ = true;
    if (now) leftForAnother();
  });
}

void SearchScreen::wire(QList<GridColumn> columns) {
  for (GridColumn& c : columns) c.readOnly = true;
  rows_ = new RecordTableModel(columns, this);
  rows_->setRowColour([this](const Record& r) { return rowColour(r); });
  shown_ = new RecordFilter(rows_, [this](const Record& r) { return keep(r); }, this);
  grid_ = findChild<QTableView*>("Grid1");
  grid_->setModel(shown_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { finish(true); });
  connect(findChild<QPushButton*>("filtrar"), &QPushButton::clicked, this, &SearchScreen::filtrar);
  connect(findChild<QPushButton*>("limpiar"), &QPushButton::clicked, this, &SearchScreen::limpiar);
  connect(findChild<QPushButton*>("aceptar"), &QPushButton::clicked, this, &SearchScreen::aceptar);
  connect(findChild<QPushButton*>("cancelar"), &QPushButton::clicked, this, &SearchScreen::cancelar);
  for (QWidget* field : findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) || qobject_cast<QCheckBox*>(field)) &&
        !grid_->isAncestorOf(field)) {
      enterkey::keepFor(field);
      field->installEventFilter(this);
    }
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* e) {
  // Enter in a filter field filters; an open list's Enter still picks its entry.
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    auto* list = qobject_cast<QComboBox*>(watched);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(list && list->view()->isVisible())) {
      filtrar();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void SearchScreen::open() {
  fieldnames::nameByLabels(this);
  fitToColumns();
  placement::place(this, parentWidget());
  owner::opened(this);
  show();
  raise();
  activateWindow();
}

void SearchScreen::fitToColumns() {
  // Laid out first, so the room around the grid is what it will be on screen.
  if (layout()) layout()->activate();
  grid_->resizeColumnsToContents();
  const QHeaderView* h = grid_->horizontalHeader();
  const int wanted = h->length() + grid_->verticalHeader()->width() + grid_->verticalScrollBar()->sizeHint().width() +
                     2 * grid_->frameWidth() + (width() - grid_->width());
  const QRect room = (screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 728));
  const int w = std::min(std::max(width(), wanted), room.width() * 95 / 100);
  const int hgt = std::min(std::max(height(), sizeHint().height()), room.height() * 95 / 100);
  resize(w, hgt);
}

void SearchScreen::setRows(const QList<Record>& rows) {
  rows_->setRows(rows);
  redraw(false);
}

void SearchScreen::setSource(Source source) {
  source_ = std::move(source);
  redraw(false);
}

void SearchScreen::filtrar() {
  takeFilter();
  redraw(true);
}

void SearchScreen::limpiar() {
  clearFilterFields();
  redraw(false);
}

void SearchScreen::redraw(bool filtered) {
  if (source_)
    rows_->setSource(source_(filtered));
  else
    shown_->setActive(filtered);
  if (shown_->rowCount() > 0) grid_->setCurrentIndex(shown_->index(0, 0));
}

std::optional<Record> SearchScreen::currentRow() const {
  const int r = shown_->sourceRow(grid_->currentIndex().row());
  if (r < 0) return std::nullopt;
  return rows_->row(r);
}

int SearchScreen::shownRows() const { return shown_->rowCount(); }

void SearchScreen::lostFocus() { finish(callerAtRest_ ? callerAtRest_() : true); }

void SearchScreen::finish(bool handBack) {
  if (finished_) return;
  finished_ = true;
  const auto row = handBack ? currentRow() : std::nullopt;
  close();
  if (row) Q_EMIT chosen(resolve(*row));
  Q_EMIT closed();
}

void SearchScreen::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) hadFocus_ = true;
  leftForAnother();
}

void SearchScreen::leftForAnother() {
  if (!hadFocus_ || !isVisible() || isActiveWindow() || finished_) return;
  // Only another window of this program taking the focus is the user leaving
  // the search. While the title bar is held to move or size the window, the
  // window manager holds the focus, and while the user is in another program
  // none of our windows has it: the search is still where the user left it.
  // Nor is a search the focus has not yet come to left: the window system
  // may hand the caller the focus the user gave it (the click on "Buscar")
  // only after the search has opened.
  QWidget* now = QApplication::activeWindow();
  if (!now || now == this || isAncestorOf(now)) return;
  lostFocus();
}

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
