/*
 * Shows an establishment's catalogue entries in a grid and filters them by the typed fields. The
 * constructor fits fields and columns to the catalogue, then loads the rows once through the
 * search's working table. keep() decides row by row what passes the filters, and
 * clearFilterFields() resets them.
 */
#include "catalogues/ui/CatalogueSearch.h"

#include "widgets/FormBinder.h"
#include "catalogues/CatalogueEntries.h"
#include "catalogues/CatalogueWorkingTables.h"
#include "store/Database.h"
#include "ui_CatalogueSearch.h"

namespace cal {

CatalogueSearch::CatalogueSearch(Database& db, const Catalogue& c, const QString& cue, const QString& anexo,
                                 QWidget* caller, std::function<bool()> callerAtRest)
    : SearchScreen(caller, std::move(callerAtRest)), c_(c), ui_(new Ui::CatalogueSearch) {
  ui_->setupUi(this);
  resize(900, 560);
  setObjectName(c_.search);
  setWindowTitle(c_.searchCaption);
  binder::capitals(ui_->DESCRIP1);
  binder::capitals(ui_->DESCRIP21);
  // keep() skips this field under the same condition, so a hidden control never filters.
  if (!c_.hasSecondText()) {
    ui_->DESCRIP21->hide();
    ui_->LBLDESCRIP21->hide();
  }

  QList<GridColumn> columns = {GridColumn::text("CUE", "cue"), GridColumn::text("Anexo", "anexo"), GridColumn::text("Código", "codigo"),
                               GridColumn::text("Descripción", "descrip")};
  if (c_.hasSecondText()) columns.append(GridColumn::text("Descrip. Impresión", "descrip2"));
  if (c_.defaultAsWords)
    columns.append(GridColumn::shown("Por Defecto",
                                     [](const Record& r) { return QString(r.integer("elegir") == 1 ? "SI" : "NO"); }));
  else
    columns.append(GridColumn::text("Por Defecto", "elegir"));
  columns.append(GridColumn::text("Fecha Alta", "fechalta"));
  columns.append(GridColumn::text("Fecha Baja", "fechbaja"));
  wire(columns);

  // The rows are a snapshot taken on opening; entries saved later appear when a new search is
  // opened.
  setRows(CatalogueWorkingTables(db, c_).searchList(CatalogueEntries(db, c_, cue, anexo)));
}

CatalogueSearch::~CatalogueSearch() = default;

// A row must pass all the filters. An empty text filter passes everything; otherwise the text may
// stand anywhere, so "NOR" keeps "ESCUELA NORMAL". Case counts, which suits fields set to
// capitals.
bool CatalogueSearch::keep(const Record& r) const {
  auto contains = [&r](QLineEdit* e, const char* field) {
    const QString t = e->text().trimmed();
    return t.isEmpty() || r.text(field).contains(t, Qt::CaseSensitive);
  };
  if (!contains(ui_->DESCRIP1, "descrip")) return false;
  if (c_.hasSecondText() && !contains(ui_->DESCRIP21, "descrip2")) return false;
  // Unticked, the flag does not filter; ticked, it leaves only defaults.
  return !ui_->ELEGIR1->isChecked() || r.integer("elegir") == 1;
}

void CatalogueSearch::clearFilterFields() {
  ui_->DESCRIP1->clear();
  ui_->DESCRIP21->clear();
  ui_->ELEGIR1->setChecked(false);
}

}  // namespace cal
