/*
 * Fills a search screen with the establishments that the working tables list and narrows them by
 * the filter fields. The constructor readies the fields, hands over the grid's columns and loads
 * the rows last. After that the overrides judge a single row at a time: keep() and rowColour()
 * read only the listed row and the controls, while resolve() goes back to the database for the
 * chosen one.
 */
#include "establishments/ui/EstablishmentSearch.h"

#include "widgets/FormBinder.h"
#include "establishments/EstablishmentWorkingTables.h"
#include "establishments/Establishments.h"
#include "platform/Text.h"
#include "store/Database.h"
#include "ui_EstablishmentSearch.h"

namespace cal {
namespace {

// The extra entry goes in front of the codes, so index 0 means no filter. keep() goes by that
// place in the list; the -1 it carries is not compared there.
void fillWithAll(QComboBox* box, const char* all, const QList<QPair<qint64, QString>>& entries) {
  binder::fillCodes(box, entries);
  box->insertItem(0, QString::fromUtf8(all), qint64(-1));
  box->setCurrentIndex(0);
}

}  // namespace

EstablishmentSearch::EstablishmentSearch(Database& db, QWidget* caller, std::function<bool()> callerAtRest)
    : SearchScreen(caller, std::move(callerAtRest)), db_(db), ui_(new Ui::EstablishmentSearch) {
  ui_->setupUi(this);
  resize(1100, 700);
  for (QLineEdit* e : {ui_->DESCRIPCIO1, ui_->DOMICILIO1, ui_->CIUDAD1, ui_->CARTERA1, ui_->AREA1, ui_->DIRECTOR1})
    binder::capitals(e);
  binder::digitsOnly(ui_->CUE1, 7);
  binder::digitsOnly(ui_->ANEXO1, 2);
  binder::digitsOnly(ui_->COPOST1, 4);

  const auto provinces = provinceList(db_);
  for (const auto& [code, name] : provinces) provinceNames_.insert(code, name);
  fillWithAll(ui_->PROVINCIA1, "T o d a s", provinces);
  fillWithAll(ui_->GESTION1, "T o d a s", codeList(db_, "gestion"));
  fillWithAll(ui_->TURNOS1, "T o d o s", codeList(db_, "turnos"));
  fillWithAll(ui_->SITUACION1, "T o d a s", codeList(db_, "situinmu"));

  QList<GridColumn> columns = {GridColumn::text("CUE", "cue"), GridColumn::text("An", "anexo"), GridColumn::text("Nombre", "descripcio"),
                               GridColumn::text("Domicilio", "domicilio"), GridColumn::text("Ciudad", "ciudad")};
  // The row holds only the province's code, so the name is looked up when the cell is shown; a
  // code not in provinceNames_ gives an empty text.
  columns.append(
      GridColumn::shown("Provincia", [this](const Record& r) { return provinceNames_.value(r.integer("provincia")); }));
  for (const auto& [h, f] : QList<QPair<const char*, const char*>>{
           {"C.Postal", "copost"}, {"Cartera", "cartera"}, {"Area", "area"}, {"Pagina", "pagina"},
           {"Mail Institucional", "mailinstu"}, {"Mail Director", "maildirec"}, {"Director", "director"},
           {"Secretario", "secretario"}, {"Telefono", "telefono"}, {"Celular", "celular"}, {"Pcs", "pcs"},
           {"Laser", "laser"}, {"Ink Jet", "ink"}, {"Int.B.An.", "intbanda"}, {"Int.TE", "intele"},
           {"Serie", "serie"}, {"Planillas", "planillas"}, {"Desde", "desde"}, {"Hasta", "hasta"},
           {"Fecha de Baja", "fechbaja"}})
    columns.append(GridColumn::text(QString::fromUtf8(h), f));
  wire(columns);

  setRows(EstablishmentWorkingTables(db_).searchList());
}

// Defined here because destroying ui_ needs the complete Ui class, which the header only declares.
EstablishmentSearch::~EstablishmentSearch() = default;

bool EstablishmentSearch::keep(const Record& r) const {
  // Blank text converts to 0, and 0 means no filter, so typing 00 in ANEXO1 leaves the list as
  // wide as an empty field does.
  auto number = [](QLineEdit* e) { return e->text().trimmed().toLongLong(); };
  auto contains = [&r](QLineEdit* e, const char* field) {
    const QString t = e->text().trimmed();
    return t.isEmpty() || r.text(field).contains(t, Qt::CaseSensitive);
  };
  // Covers index 0, the entry for all, and -1, a box with nothing selected.
  auto listed = [&r](QComboBox* b, const char* field) {
    return b->currentIndex() <= 0 || r.integer(field) == b->currentData().toLongLong();
  };
  // Both sides are compared as numbers, so typing 1 or 01 asks for the same anexo.
  if (number(ui_->CUE1) != 0 && text::leadingNumber(r.text("cue")) != number(ui_->CUE1)) return false;
  if (number(ui_->ANEXO1) != 0 && text::leadingNumber(r.text("anexo")) != number(ui_->ANEXO1)) return false;
  if (number(ui_->COPOST1) != 0 && r.integer("copost") != number(ui_->COPOST1)) return false;
  return contains(ui_->DESCRIPCIO1, "descripcio") && contains(ui_->DOMICILIO1, "domicilio") &&
         contains(ui_->CIUDAD1, "ciudad") && contains(ui_->CARTERA1, "cartera") && contains(ui_->AREA1, "area") &&
         contains(ui_->DIRECTOR1, "director") && listed(ui_->PROVINCIA1, "provincia") &&
         listed(ui_->GESTION1, "gestion") && listed(ui_->TURNOS1, "turnos") && listed(ui_->SITUACION1, "situacion");
}

void EstablishmentSearch::clearFilterFields() {
  for (QLineEdit* e : {ui_->CUE1, ui_->ANEXO1, ui_->COPOST1, ui_->DESCRIPCIO1, ui_->DOMICILIO1, ui_->CIUDAD1,
                       ui_->CARTERA1, ui_->AREA1, ui_->DIRECTOR1})
    e->clear();
  // Back to the entry for all, which keep() takes as no filter.
  for (QComboBox* b : {ui_->PROVINCIA1, ui_->GESTION1, ui_->TURNOS1, ui_->SITUACION1}) b->setCurrentIndex(0);
}

// Any valid fechbaja greys the row, even one in the future; the date is not compared with today.
QColor EstablishmentSearch::rowColour(const Record& r) const {
  return r.stamp("fechbaja").isValid() ? QColor(237, 236, 233) : QColor(255, 255, 255);
}

// When the establishment can no longer be found by its cue and anexo, the listed row is returned,
// so the caller gets a record either way.
Record EstablishmentSearch::resolve(const Record& listed) const {
  auto fresh = Establishments(db_).find(listed.text("cue"), listed.text("anexo"));
  return fresh ? *fresh : listed;
}

}  // namespace cal
