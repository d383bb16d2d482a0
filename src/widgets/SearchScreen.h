#pragma once
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/grid/GridColumn.h"
#include "widgets/grid/RecordTableModel.h"
#include "store/Record.h"

class QTableView;

namespace cal {
class RecordFilter;
class RecordTableModel;

// The search-screen pattern: a read-only grid Grid1 over a working copy of
// rows, "Filtrar" and "Limpiar Filtro", and the choice handed back when the
// screen closes ("Aceptar", a double click, the title bar's close box, or
// the focus going to another window of the program); "Cancelar" hands
// nothing back. Moving or sizing the search, or working in another program
// meanwhile, is not leaving it, nor is a window of ours taking the focus
// before the search has first had it. The rows are held
// once in a model; filtering asks keep() of each row through a proxy, so a
// long list is narrowed without drawing any cell again. Enter in a filter
// field filters.
//
// Losing the focus hands the choice back only while the caller is at rest: a
// stray click must never replace what the user is typing in the caller.
class SearchScreen : public QWidget {
  Q_OBJECT
 public:
  SearchScreen(QWidget* caller, std::function<bool()> callerAtRest);

  void open();
  std::optional<Record> currentRow() const;
  int shownRows() const;
  QTableView* grid() const { return grid_; }

 public Q_SLOTS:
  void filtrar();
  void limpiar();
  void aceptar() { finish(true); }
  void cancelar() { finish(false); }
  void lostFocus();

 Q_SIGNALS:
  void chosen(const cal::Record& row);
  void closed();

 protected:
  // Call after setupUi: finds Grid1 and the four buttons by name. The
  // columns only show: a search edits nothing.
  void wire(QList<GridColumn> columns);
  void setRows(const QList<Record>& rows);
  // A long list read as it is scrolled: `source` gives the fetch of the whole
  // list (filtered false) or of the rows the criteria taken last keep, which
  // the search's own query filters; keep() is then not asked.
  using Source = std::function<RecordTableModel::Fetch(bool filtered)>;
  void setSource(Source source);
  virtual bool keep(const Record& row) const = 0;
  // Runs when "Filtrar" is pressed, before any row is asked: a search whose
  // criteria are costly to read from its fields takes them here once.
  virtual void takeFilter() {}
  virtual void clearFilterFields() = 0;
  virtual QColor rowColour(const Record&) const { return QColor(255, 255, 255); }
  // The row handed back for a listed one (a search may read it afresh).
  virtual Record resolve(const Record& listed) const { return listed; }

  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void redraw(bool filtered);
  void finish(bool handBack);
  // Hands the choice back once another window of ours has the focus.
  void leftForAnother();
  // Wide enough for the columns as their contents size them, within the
  // screen the search opens on.
  void fitToColumns();

  std::function<bool()> callerAtRest_;
  QTableView* grid_ = nullptr;
  RecordTableModel* rows_ = nullptr;
  RecordFilter* shown_ = nullptr;
  Source source_;
  bool finished_ = false;
  bool hadFocus_ = false;
};

}  // namespace cal
