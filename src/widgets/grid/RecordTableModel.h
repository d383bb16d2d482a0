#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <functional>

#include "widgets/grid/GridColumn.h"
#include "store/Record.h"

namespace cal {

// The rows a grid shows, held as records, and the table of columns that
// says what each column shows and how it is edited. What the user does
// arrives through setData (the grid's delegate) and is reported by edited()
// and otherChosen(); what the program writes (setRow, setRows, appendRow)
// only redraws, so a caller's own corrections never echo back to it.
class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit RecordTableModel(const QList<GridColumn>& columns, QObject* parent = nullptr);

  const GridColumn& column(int c) const { return columns_[c]; }
  // The column showing `field`; -1 when none does.
  int columnOf(const QString& field) const;

  const QList<Record>& rows() const { return rows_; }
  const Record& row(int r) const { return rows_[r]; }
  void setRows(const QList<Record>& rows);
  void setRow(int r, const Record& row);
  void appendRow(const Record& row);

  // The next `count` rows of a long list, fewer or none at its end.
  using Fetch = std::function<QList<Record>(int count)>;
  // Rows read as the grid scrolls to them: the first `batch` now, the next
  // ones each time the view reaches the last row held (canFetchMore), so a
  // long list opens at once and holds only what was shown. What a row held
  // (a tick) stays with it. setRows ends the fetching.
  void setSource(Fetch next, int batch = 256);

  // Replaces a code list's entries; rows keep the codes they hold.
  void setEntries(int column, const GridColumn::Entries& entries);
  // A disabled column takes no input on any row until it is enabled again.
  void setColumnEnabled(int column, bool enabled);
  bool columnEnabled(int column) const { return !disabled_.contains(column); }
  // A read-only grid shows everything at full contrast and takes no input:
  // a record at rest.
  void setReadOnly(bool on);
  bool readOnly() const { return readOnly_; }
  // The background of every cell of a row, unless its column has its own.
  void setRowColour(GridColumn::Colour colour) { rowColour_ = std::move(colour); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 Q_SIGNALS:
  // The user committed a value to a cell (typed text, a chosen entry, a
  // ticked or cleared box); the value may equal the one before.
  void edited(int row, int column);
  // The user chose an "OTRO" entry in a code list that reports it; the row
  // already holds its code, `previousCode` is what it held before.
  void otherChosen(int row, int column, qint64 previousCode);

 private:
  QVariant typedValue(const GridColumn& c, const QVariant& value) const;
  void redrawRow(int r);

  QList<GridColumn> columns_;
  QList<Record> rows_;
  QList<int> disabled_;
  bool readOnly_ = false;
  GridColumn::Colour rowColour_;
  Fetch next_;
  int batch_ = 0;
};

}  // namespace cal
