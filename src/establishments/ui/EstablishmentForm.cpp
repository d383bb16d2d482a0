#include "establishments/ui/EstablishmentForm.h"

#include <QComboBox>

#include "widgets/FormBinder.h"
#include "establishments/Establishments.h"

namespace cal {

EstablishmentForm::EstablishmentForm(Database& db, QWidget* form, QComboBox* province)
    : tables_(db), form_(form), province_(province), provinces_(provinceList(db)) {
  tables_.makeShown();
  binder::fillCodes(province_, provinces_);
}

void EstablishmentForm::show(const std::optional<Record>& row) {
  row_ = row;
  tables_.setShown(row_);
  if (!row_) return;
  binder::show(form_, *row_);
  // A stored code that is not listed shows the list's first entry.
  province_->setCurrentIndex(provinceIndex(provinces_, row_->integer("provincia")));
}

}  // namespace cal
