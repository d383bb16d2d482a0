/*
 * Holds the records and column descriptions behind a grid and answers the view's questions from
 * them. Rows arrive whole through setRows() or in batches from a fetch function, which fetchMore()
 * calls until a batch runs short. An edit passes flags(), which decides whether the cell takes it,
 * then typedValue(), which makes it fit the column, and lands in the held record; edited() and,
 * for some code lists, otherChosen() follow.
 */
#include "widgets/grid/RecordTableModel.h"

#include <QBrush>

namespace cal {

RecordTableModel::RecordTableModel(const QList<GridColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns) {}

int RecordTableModel::columnOf(const QString& field) const {
  for (int c = 0; c < columns_.size(); ++c)
    if (!field.isEmpty() && columns_[c].field == field) return c;
  return -1;
}

void RecordTableModel::setRows(const QList<Record>& rows) {
  beginResetModel();
  // Drops a former source, whose later batches would otherwise be added after these rows.
  next_ = {};
  rows_ = rows;
  endResetModel();
}

void RecordTableModel::setSource(Fetch next, int batch) {
  beginResetModel();
  rows_.clear();
  next_ = std::move(next);
  // With a batch of 0 no answer could ever be short, and the list would never end.
  batch_ = std::max(1, batch);
  endResetModel();
  // The first batch is inserted only once the reset has ended, since the two announcements must
  // not be nested.
  fetchMore({});
}

bool RecordTableModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && next_; }

void RecordTableModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const QList<Record> more = next_(batch_);
  // A short batch is the list's end.
  if (more.size() < batch_) next_ = {};
  if (more.isEmpty()) return;
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
  rows_.append(more);
  endInsertRows();
}

void RecordTableModel::setRow(int r, const Record& row) {
  if (r < 0 || r >= rows_.size()) return;
  rows_[r] = row;
  redrawRow(r);
}

void RecordTableModel::appendRow(const Record& row) {
  beginInsertRows({}, int(rows_.size()), int(rows_.size()));
  rows_.append(row);
  endInsertRows();
}

void RecordTableModel::setEntries(int column, const GridColumn::Entries& entries) {
  columns_[column].entries = entries;
  // This also reaches GridDelegate::followCell(), which refills a list standing open in the
  // column. An empty model has no cells to announce.
  if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, column), index(int(rows_.size()) - 1, column));
}

void RecordTableModel::setColumnEnabled(int column, bool enabled) {
  // Removing first keeps a column in the list at most once, however often it is disabled.
  disabled_.removeAll(column);
  if (!enabled) disabled_.append(column);
  if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, column), index(int(rows_.size()) - 1, column));
}

void RecordTableModel::setReadOnly(bool on) {
  readOnly_ = on;
  if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
}

void RecordTableModel::redrawRow(int r) { Q_EMIT dataChanged(index(r, 0), index(r, int(columns_.size()) - 1)); }

int RecordTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const GridColumn& c = columns_[index.column()];
  const Record& r = rows_[index.row()];
  switch (role) {
    case Qt::DisplayRole: return c.textOf(r);
    case Qt::EditRole:
      if (c.field.isEmpty()) return c.textOf(r);
      if (c.kind == GridColumn::Kind::Text) return r.text(c.field);
      return r.value(c.field);
    case Qt::CheckStateRole:
      if (c.kind != GridColumn::Kind::Check) return {};
      return r.integer(c.field) == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
      if (c.background) return QBrush(c.background(r));
      if (rowColour_) return QBrush(rowColour_(r));
      return {};
    case Qt::ForegroundRole:
      if (c.foreground) return QBrush(c.foreground(r));
      return {};
    default: return {};
  }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
    return columns_[section].header;
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A disabled column cannot even be selected, whereas a read-only cell can still be made current
  // and walked through.
  if (!columnEnabled(index.column())) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& c = columns_[index.column()];
  if (readOnly_ || c.readOnly || c.field.isEmpty()) return f;
  if (c.kind == GridColumn::Kind::Check) return f | Qt::ItemIsUserCheckable;
  return f | Qt::ItemIsEditable;
}

QVariant RecordTableModel::typedValue(const GridColumn& c, const QVariant& value) const {
  switch (c.kind) {
    case GridColumn::Kind::Text: return value.toString();
    case GridColumn::Kind::Codes: return value.toLongLong();
    case GridColumn::Kind::Check: return value.toInt() == Qt::Checked ? 1 : 0;
    case GridColumn::Kind::Number: {
      bool ok = false;
      const double n = QString(value.toString()).trimmed().toDouble(&ok);
      // Text that is no number, an empty one included, is kept as 0.
      if (!ok) return 0;
      // The range is tested before decimals are cut off: for a column within(0, 10) without
      // decimals, 10.5 becomes 0, while 9.5 is kept as 9.
      if (c.range && (n < c.range->first || n > c.range->second)) return 0;
      return c.decimals > 0 ? QVariant(n) : QVariant(qint64(n));
    }
  }
  return {};
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rows_.size()) return false;
  const Qt::ItemFlags f = flags(index);
  const GridColumn& c = columns_[index.column()];
  const bool box = c.kind == GridColumn::Kind::Check;
  // A check box changes only through its check state, the other kinds only through the edit role;
  // anything else is refused and the record stays as it was.
  if (box ? (role != Qt::CheckStateRole || !(f & Qt::ItemIsUserCheckable))
          : (role != Qt::EditRole || !(f & Qt::ItemIsEditable)))
    return false;
  Record& r = rows_[index.row()];
  // Read before the record is overwritten, so that otherChosen() can hand over the code the choice
  // replaced.
  const qint64 before = c.kind == GridColumn::Kind::Codes ? r.integer(c.field) : 0;
  r.set(c.field, typedValue(c, value));
  redrawRow(index.row());
  // Receivers of edited() may change the rows, so the position is copied first and the record
  // looked up again afterwards: the row may be gone by then, or hold another code, and it is the
  // code held then that decides whether otherChosen() is emitted.
  const int row = index.row(), column = index.column();
  Q_EMIT edited(row, column);
  if (c.kind == GridColumn::Kind::Codes && c.other && row < rows_.size()) {
    const int entry = c.entryOf(rows_[row].integer(c.field));
    if (entry >= 0 && GridColumn::isOther(c.entries[entry].second)) Q_EMIT otherChosen(row, column, before);
  }
  return true;
}

}  // namespace cal
