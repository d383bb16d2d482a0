/*
 * Lists students with a tick each, held whole or read page by page. The ticks are kept apart from
 * the rows: allTicked_ is the common state and differing_ holds the numbers of the rows that
 * depart from it, so a row not read yet has a tick too. A user's edit reaches differing_ through
 * the model's edited signal, while a page being read takes its ticks from that state. The state is
 * therefore reset before the model gets new rows or a new source.
 */
#include "widgets/StudentGrid.h"

#include "exchange/ExportList.h"
#include "platform/DateText.h"

namespace cal {
namespace {

QList<GridColumn> columns(bool withEstablishment) {
  auto text = [](const QString& header, const QString& field) { return GridColumn::text(header, field).locked(); };
  // Must stay the first column, as the edited handler takes column 0 for the tick.
  QList<GridColumn> c{GridColumn::check("Ok", "verif")};
  if (withEstablishment) c << text("CUE", "cue") << text("An", "anexo");
  c << text("Apellido", "apellido") << text("Nombres", "nombres") << text("Tipo Documento", "destipo")
    << text("Documento", "documento")
    << text("Lugar Nacimiento", "lugarnac")
    << GridColumn::shown("Fecha Nac.", [](const Record& r) { return datetext::date(r.date("fechanac")); })
    << GridColumn::shown("Fecha Egre.", [](const Record& r) { return datetext::date(r.date("fechagre")); })
    << text("Carrera Ley 24.195", "descripci1") << text("Carrera Ley 26.606", "descripci2")
    << GridColumn::shown("Fecha Final.", [](const Record& r) { return datetext::dateTime(r.stamp("fechacerr")); })
    << GridColumn::shown("Fecha Impr.", [](const Record& r) { return datetext::dateTime(r.stamp("fechaimpr")); });
  // The print date has to stay last, because printedColumn() takes the last column.
  return c;
}

}  // namespace

StudentGrid::StudentGrid(bool withEstablishment, QWidget* parent) : RecordGrid(columns(withEstablishment), parent) {
  setObjectName("Grid1");
  connect(records(), &RecordTableModel::edited, this, [this](int row, int column) {
    if (column != 0) return;
    // With every row ticked, clearing row 3 puts 3 in the set and ticking it again takes it out.
    if ((records()->row(row).integer("verif") == 1) == allTicked_)
      differing_.remove(row);
    else
      differing_.insert(row);
    Q_EMIT tickChanged();
  });
}

QList<int> StudentGrid::ticked() const {
  QList<int> out;
  for (int r = 0; r < total_; ++r)
    if (tickedAt(r)) out.append(r);
  return out;
}

int StudentGrid::tickedRows() const {
  // Of 500 rows with 3 differing, 497 are ticked when allTicked_ is true and 3 when it is false.
  return allTicked_ ? total_ - int(differing_.size()) : int(differing_.size());
}

QList<qint64> StudentGrid::tickedKeys() const {
  QList<qint64> out;
  // A key's place in keys_ is its row number, which matches ticks to keys even for rows not read
  // yet.
  for (int r = 0; r < int(keys_.size()); ++r)
    if (tickedAt(r)) out.append(keys_[r]);
  return out;
}

void StudentGrid::tickAll(bool on) {
  // Set before the loop, which only reaches rows the model already holds; pages read later take
  // their tick from here.
  allTicked_ = on;
  differing_.clear();
  for (int r = 0; r < records()->rowCount(); ++r) {
    if (records()->row(r).integer("verif") == (on ? 1 : 0)) continue;
    Record row = records()->row(r);
    row.set("verif", on ? 1 : 0);
    records()->setRow(r, row);
  }
  if (records()->rowCount() > 0) setCurrentIndex(records()->index(0, 0));
}

namespace {
// The export lists' rows are already students' lines; others are copied into one.
Record studentLine(const Record& r, bool tick) {
  Record row = r;
  // Tables are compared by address, so only a record of that very table object is kept as it is.
  if (!r.valid() || &r.table() != &exchange::studentListTable()) {
    row = Record(exchange::studentListTable());
    row.assignFrom(r);
  }
  row.set("verif", tick ? 1 : 0);
  return row;
}
}  // namespace

void StudentGrid::setStudents(const QList<Record>& rows) {
  QList<Record> list;
  list.reserve(rows.size());
  for (const Record& r : rows) list.append(studentLine(r, true));
  keys_.clear();
  total_ = int(list.size());
  allTicked_ = true;
  differing_.clear();
  records()->setRows(list);
  if (records()->rowCount() > 0) setCurrentIndex(records()->index(0, 0));
  fitColumns();
}

void StudentGrid::setStudents(QList<qint64> keys, Read read) {
  keys_ = std::move(keys);
  total_ = int(keys_.size());
  int from = 0;
  readAsScrolled(
      [keys = keys_, from](int count) mutable {
        // mid() stops at the end of the list: of 120 keys asked for 50 at a time, the third call
        // gives 20 and the fourth none.
        const QList<qint64> part = keys.mid(from, count);
        from += int(part.size());
        return part;
      },
      std::move(read), true);
}

void StudentGrid::setStudents(Next next, Read read) {
  keys_.clear();
  total_ = 0;
  readAsScrolled(std::move(next), std::move(read), false);
}

void StudentGrid::readAsScrolled(Next next, Read read, bool counted) {
  allTicked_ = true;
  differing_.clear();
  int from = 0;
  records()->setSource([this, next = std::move(next), read = std::move(read), from, counted](int count) mutable {
    QList<Record> out;
    // A transcript gone since the list was made leaves a blank line at the
    // page's end, so a short page still means the list's end.
    const QList<qint64> part = next(count);
    QList<Record> got = read(part);
    // from + i is the row's number in the whole list: the third row of a page starting at 50 is
    // row 52. A page read after tickAll(false) thus arrives cleared.
    for (int i = 0; i < part.size(); ++i)
      out.append(studentLine(i < got.size() ? got[i] : Record(exchange::studentListTable()), tickedAt(from + i)));
    // Counts the keys handed out, not the rows got back, so row numbers stay in step with next
    // even when read returns fewer.
    from += int(part.size());
    if (!counted) total_ = from;
    return out;
  });
  if (records()->rowCount() > 0) setCurrentIndex(records()->index(0, 0));
  fitColumns();
}

}  // namespace cal
