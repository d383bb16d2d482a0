#include "widgets/FieldLock.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "widgets/grid/RecordGrid.h"

namespace cal::fields {
namespace {

constexpr const char* kLocked = "cal_locked";

// Lists and check boxes have no read-only state of their own: while locked
// they take no click, wheel or key but those that move the focus on.
class InputBlocker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->property(kLocked).toBool()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
      }
      default:
        return false;
    }
  }
};

InputBlocker* blocker() {
  static QPointer<InputBlocker> b;
  if (!b) b = new InputBlocker(qApp);
  return b;
}

// Text as usual on the window's own colour: the look of a field that only shows.
void paint(QWidget* field, bool locked) {
  if (!locked) {
    field->setPalette(QPalette());
    return;
  }
  QPalette p = QApplication::palette(field);
  const QColor surface = p.color(QPalette::Active, QPalette::Window);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Base, surface);
    p.setColor(g, QPalette::Button, surface);
  }
  field->setPalette(p);
}

bool readOnlyOfItsOwn(QWidget* field, bool locked) {
  if (auto* e = qobject_cast<QLineEdit*>(field)) {
    e->setReadOnly(locked);
  } else if (auto* s = qobject_cast<QAbstractSpinBox*>(field)) {
    s->setReadOnly(locked);
  } else if (auto* t = qobject_cast<QTextEdit*>(field)) {
    t->setReadOnly(locked);
  } else if (auto* t2 = qobject_cast<QPlainTextEdit*>(field)) {
    t2->setReadOnly(locked);
  } else if (auto* c = qobject_cast<QComboBox*>(field)) {
    // An editable list types into its own line edit, which the blocker on
    // the list does not see.
    if (QLineEdit* typed = c->lineEdit()) typed->setReadOnly(locked);
    return false;
  } else if (auto* g = qobject_cast<RecordGrid*>(field)) {
    g->setReadOnly(locked);
    return true;  // a grid keeps its own look: rows stay as they are
  } else {
    return false;
  }
  return true;
}

}  // namespace

void setLocked(QWidget* field, bool locked) {
  field->setEnabled(true);
  field->setProperty(kLocked, locked);
  if (!readOnlyOfItsOwn(field, locked) && !field->property("cal_blocked").toBool()) {
    field->setProperty("cal_blocked", true);
    field->installEventFilter(blocker());
  }
  if (!qobject_cast<RecordGrid*>(field)) paint(field, locked);
}

bool isLocked(const QWidget* field) { return !field->isEnabled() || field->property(kLocked).toBool(); }

void showReadOnly(QWidget* screen) {
  for (QLineEdit* e : screen->findChildren<QLineEdit*>())
    if (e->isReadOnly() && !e->property(kLocked).toBool() && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
      setLocked(e, true);
}

}  // namespace cal::fields
