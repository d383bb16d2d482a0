/*
 * Fills and filters the list of an establishment's programs for the forms built on it. A derived
 * form creates its controls and then calls setUp, which finds them by name, wires the columns and
 * loads the rows. After that, keep tests a row against the filter fields as they stand. The combo
 * TIPOTITULO1 must exist in each form, while the text fields may be missing.
 */
#include "plans/ui/ProgramListScreen.h"

#include <QComboBox>
#include <QLineEdit>

#include "widgets/FormBinder.h"
#include "establishments/Establishments.h"
#include "plans/ProgramList.h"

namespace cal {
namespace {

// Filter field and the column it filters.
const QList<QPair<const char*, const char*>> kFilterFields = {
    {"DESCRIPCIO1", "descripci1"}, {"DESCRIPCIO2", "descripci2"}, {"NORMAPROB1", "normaprob"},
    {"NORMARATIF1", "normaratif"}, {"NROINSCRIP1", "nroinscrip"}, {"VALIDEZNAC1", "valideznac"},
    {"DESCRIP1", "descrip"}};

}  // namespace

ProgramListScreen::ProgramListScreen(Database& db, QWidget* caller, std::function<bool()> callerAtRest,
                                     const QString& cue, const QString& anexo)
    : SearchScreen(caller, std::move(callerAtRest)), db_(db), cue_(cue), anexo_(anexo) {}

GridColumn ProgramListScreen::column(const char* header, const char* field) {
  return GridColumn::text(QString::fromUtf8(header), field);
}

// Kept out of the constructor because the controls do not exist until the derived form has run
// setupUi. The virtual activeOnly also matters: called during construction, it resolves to the
// class whose constructor is running, which in the base constructor would be this one.
void ProgramListScreen::setUp(QList<GridColumn> columns, int whiteColumn) {
  for (const auto& [control, field] : kFilterFields)
    if (auto* e = findChild<QLineEdit*>(control)) binder::capitals(e);
  auto* types = findChild<QComboBox*>("TIPOTITULO1");
  binder::fillCodes(types, codeList(db_, "tipotitu"));
  // Inserted after the codes, so it stands at index 0 with code 0; clearFilterFields relies on
  // that position.
  types->insertItem(0, "T o d o s", qint64(0));
  types->setCurrentIndex(0);
  if (whiteColumn >= 0) columns[whiteColumn].onBackground([](const Record&) { return QColor(255, 255, 255); });
  wire(columns);
  setRows(ProgramList(db_).build(cue_, anexo_, activeOnly()));
}

ProgramFilter ProgramListScreen::typedFilter() const {
  ProgramFilter f;
  f.tipotitulo = binder::selectedCode(findChild<QComboBox*>("TIPOTITULO1"));
  // Fields the form lacks are passed over. One left blank is still added, with an empty text.
  for (const auto& [control, field] : kFilterFields)
    if (auto* e = findChild<QLineEdit*>(control)) f.texts.append({field, e->text().trimmed()});
  return f;
}

// Builds the criteria anew for each row, so no stored copy can lag behind the fields.
bool ProgramListScreen::keep(const Record& row) const { return typedFilter().keeps(row); }

void ProgramListScreen::clearFilterFields() {
  findChild<QComboBox*>("TIPOTITULO1")->setCurrentIndex(0);
  for (const auto& [control, field] : kFilterFields)
    if (auto* e = findChild<QLineEdit*>(control)) e->clear();
}

QColor ProgramListScreen::rowColour(const Record& row) const {
  return row.stamp("fechbaja").isValid() ? QColor(237, 236, 233) : QColor(255, 255, 255);
}

}  // namespace cal
