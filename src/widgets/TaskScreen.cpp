#include "widgets/TaskScreen.h"

#include <QCloseEvent>
#include <QTimer>

#include "widgets/EnterKey.h"
#include "widgets/FieldLock.h"
#include "widgets/FieldNames.h"
#include "widgets/WindowOwner.h"
#include "widgets/WindowPlacement.h"

namespace cal {

TaskScreen::TaskScreen(QWidget* opener, bool disableOpener)
    // A dialog of its opener's window, so the window system keeps it above
    // that window; not a child widget, as the opener is disabled meanwhile.
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      opener_(opener),
      disableOpener_(disableOpener) {
  setAttribute(Qt::WA_DeleteOnClose);
}

TaskScreen::~TaskScreen() { release(); }

void TaskScreen::open() {
  // Only screens that may be closed by their title bar show its close box.
  setWindowFlag(Qt::WindowCloseButtonHint, closableByTitleBar());
  if (opener_ && disableOpener_) opener_->setEnabled(false);
  enterkey::install();
  fields::showReadOnly(this);
  fieldnames::nameByLabels(this);
  placement::place(this, opener_ ? opener_->window() : nullptr);
  owner::tie(this, opener_);
  owner::opened(this);
  show();
  raise();
  activateWindow();
  afterOpen();
}

void TaskScreen::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // A desktop that offers to minimise it anyway must not leave the user with
  // the disabled opener and nothing else.
  if (e->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, [this] {
      setWindowState(windowState() & ~Qt::WindowMinimized);
      raise();
      activateWindow();
    });
}

void TaskScreen::closeScreen() {
  closing_ = true;
  close();
}

void TaskScreen::closeEvent(QCloseEvent* e) {
  if (!closing_ && (!closableByTitleBar() || !mayDiscard())) {
    e->ignore();
    return;
  }
  release();
  e->accept();
  Q_EMIT closed();
}

void TaskScreen::release() {
  if (released_) return;
  released_ = true;
  if (opener_ && disableOpener_) opener_->setEnabled(true);
}

}  // namespace cal
