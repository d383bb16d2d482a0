/*
 * An application-wide event filter catches a plain Return or Enter press on the focused widget and
 * asks actionFor what to do: leave it to the widget, click the button, or send a Tab in its place.
 * A press acted on is consumed, so the widget does not get the Enter. keepFor only sets a property
 * that is read at each press, so it may be called before or after install.
 */
#include "widgets/EnterKey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

#include "widgets/EntrySelection.h"

namespace cal::enterkey {
namespace {

constexpr const char* kKeeps = "cal_keepsEnter";

enum class Action { Leave, MoveOn, Press };

bool insideItemView(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(p)) return true;
  return false;
}

Action actionFor(QWidget* w) {
  if (!w || w->property(kKeeps).toBool()) return Action::Leave;
  if (qobject_cast<QDialog*>(w->window()) || insideItemView(w)) return Action::Leave;
  // The line edit inside a list or a spin box speaks for its owner.
  QWidget* owner = w;
  if (w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
    owner = w->parentWidget();
  if (owner != w && owner->property(kKeeps).toBool()) return Action::Leave;
  if (qobject_cast<QTextEdit*>(owner) || qobject_cast<QPlainTextEdit*>(owner)) return Action::Leave;
  // Check boxes and radio buttons are QAbstractButtons too, so this test must come before the next
  // one, or Enter would click them instead of moving on.
  if (qobject_cast<QLineEdit*>(owner) || qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) ||
      qobject_cast<QCheckBox*>(owner) || qobject_cast<QRadioButton*>(owner))
    return Action::MoveOn;
  if (qobject_cast<QAbstractButton*>(owner)) return Action::Press;
  return Action::Leave;
}

class Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier and is accepted; with Shift, Ctrl or Alt the key
    // goes through untouched.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // Only the widget with the focus, not its parents the event climbs to.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget()) return false;
    switch (actionFor(w)) {
      case Action::Leave:
        return false;
      case Action::Press:
        // The cast holds because Press means w itself is the button: an owner taken from the
        // parent is a list or spin box.
        static_cast<QAbstractButton*>(w)->click();
        return true;
      case Action::MoveOn: {
        // This Tab runs through the same filter again, which lets it pass because its key is not
        // Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
      }
    }
    return false;
  }
};

QPointer<Filter> g_filter;

}  // namespace

void install() {
  // Where Enter and Tab take the user, the text is there to be typed over.
  entryselection::install();
  if (g_filter || !qApp) return;
  g_filter = new Filter(qApp);
  qApp->installEventFilter(g_filter);
}

void keepFor(QWidget* field) { field->setProperty(kKeeps, true); }

}  // namespace cal::enterkey
