#include "widgets/EntrySelection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace cal::entryselection {
namespace {

bool insideItemView(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(p)) return true;
  return false;
}

// Queued, so that the click that brought the focus has placed its cursor
// first and the selection is the last word.
void selectLater(QLineEdit* e) {
  QMetaObject::invokeMethod(e, [e = QPointer<QLineEdit>(e)] { if (e && e->hasFocus()) e->selectAll(); },
                            Qt::QueuedConnection);
}

class Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::ReadOnlyChange) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || insideItemView(field)) return false;
    if (e->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) selectLater(field);
    } else if (!field->isReadOnly() && field->hasFocus()) {
      // Unlocked under the cursor: the field is entered now.
      selectLater(field);
    }
    return false;
  }
};

QPointer<Filter> g_filter;

}  // namespace

void install() {
  if (g_filter || !qApp) return;
  g_filter = new Filter(qApp);
  qApp->installEventFilter(g_filter);
}

}  // namespace cal::entryselection
