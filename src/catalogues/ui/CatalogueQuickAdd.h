#pragma once
#include <QPointer>
#include <optional>

#include "catalogues/ui/CatalogueEditor.h"

namespace cal {
class QuickAddCaller;

// A catalogue's editor put to quick use from the transcript editor (gridestab,
// gridcondi, gridocum, gridcali): it opens ready to add, never searches,
// closes once an entry is saved, and on every closing hands back to its
// caller. `solapa` names the year page that asked (none for document types).
class CatalogueQuickAdd : public CatalogueEditor {
  Q_OBJECT
 public:
  CatalogueQuickAdd(Database& db, const Catalogue& c, QuickAddCaller& caller, const QString& solapa = {});

 protected:
  void afterOpen() override;
  void ownButtons(ButtonState state) override;
  void afterSave() override;
  bool refusesOtro() const override { return c_.quickAddRefusesOtro; }

 private:
  void handBack();

  QuickAddCaller& caller_;
  QPointer<QWidget> callerWidget_;
  QString solapa_;
  std::optional<qint64> savedCode_;
};

}  // namespace cal
