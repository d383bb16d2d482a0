/*
 * Shows students as rows of one table whose first column is a tick, held in each row as "verif" 1
 * or 0. setStudents brings the incoming records to that table, hands them to the model and ticks
 * them all. The ticks live only in the model's rows: ticked and tickedRows read them from there,
 * and an edit of the tick is passed on as tickChanged.
 */
#include "exchange/ui/StudentGrid.h"

#include "exchange/ExportList.h"
#include "platform/DateText.h"

namespace cal {
namespace {

QList<GridColumn> columns(bool withEstablishment) {
  auto text = [](const QString& header, const QString& field) { return GridColumn::text(header, field).locked(); };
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
  return c;
}

}  // namespace

StudentGrid::StudentGrid(bool withEstablishment, QWidget* parent) : RecordGrid(columns(withEstablishment), parent) {
  setObjectName("Grid1");
  // The tick is column 0 whether or not the establishment's columns follow it, so this test holds
  // for both column sets.
  connect(records(), &RecordTableModel::edited, this, [this](int, int column) {
    if (column == 0) Q_EMIT tickChanged();
  });
}

QList<int> StudentGrid::ticked() const {
  QList<int> out;
  for (int r = 0; r < records()->rowCount(); ++r)
    if (records()->row(r).integer("verif") == 1) out.append(r);
  return out;
}

int StudentGrid::tickedRows() const { return int(ticked().size()); }

void StudentGrid::tickAll(bool on) {
  for (int r = 0; r < records()->rowCount(); ++r) {
    Record row = records()->row(r);
    row.set("verif", on ? 1 : 0);
    records()->setRow(r, row);
  }
  if (records()->rowCount() > 0) setCurrentIndex(records()->index(0, 0));
}

void StudentGrid::setStudents(const QList<Record>& rows) {
  // The export lists' rows are already students' lines; others are copied into one.
  QList<Record> list;
  list.reserve(rows.size());
  for (const Record& r : rows) {
    // Tables are compared by address, so only a record of this very table is kept as it is.
    if (r.valid() && &r.table() == &exchange::studentListTable()) {
      list.append(r);
      continue;
    }
    Record row(exchange::studentListTable());
    row.assignFrom(r);
    list.append(row);
  }
  records()->setRows(list);
  // Comes after setRows because it works on the model's rows; it overwrites whatever "verif" the
  // records arrived with.
  tickAll(true);
  fitColumns();
}

}  // namespace cal
