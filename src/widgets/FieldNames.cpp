#include "widgets/FieldNames.h"

#include <QLabel>
#include <QWidget>

namespace cal::fieldnames {
namespace {

// Fields drawn after another field on the same row, under that row's label.
struct SharedLabel {
  const char* field;
  const char* label;
};
constexpr SharedLabel kShared[] = {
    {"DOCUMENTO1", "LBLTIPODOC1"},
    {"PAPELNUMER1", "LBLPAPELSERIE1"},
    {"DESCRIPCIO1", "LBLTIPOTITULO1"},
};

QString plain(QString text) { return text.remove('&').trimmed(); }

}  // namespace

void nameByLabels(QWidget* screen) {
  for (QLabel* label : screen->findChildren<QLabel*>()) {
    const QString name = label->objectName();
    if (!name.startsWith("LBL") || label->buddy()) continue;
    // The field sits in the label's own form, never in a nested screen's.
    if (auto* field = label->parentWidget()->findChild<QWidget*>(name.mid(3)))
      if (field->accessibleName().isEmpty()) field->setAccessibleName(plain(label->text()));
  }
  for (const SharedLabel& s : kShared) {
    auto* field = screen->findChild<QWidget*>(s.field);
    auto* label = screen->findChild<QLabel*>(s.label);
    if (field && label && field->accessibleName().isEmpty()) field->setAccessibleName(plain(label->text()));
  }
}

}  // namespace cal::fieldnames
