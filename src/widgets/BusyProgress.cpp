/*
 * Shows a wait pointer and a progress bar for as long as the object lives, handling pending events
 * except user input so the window keeps repainting.
 */
#include "widgets/BusyProgress.h"

#include <QApplication>
#include <QCoreApplication>

namespace cal {

BusyProgress::BusyProgress(QProgressBar* bar) : bar_(bar) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bar_->setRange(0, 0);
  bar_->setVisible(true);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyProgress::~BusyProgress() {
  bar_->setVisible(false);
  QApplication::restoreOverrideCursor();
}

exchange::Progress BusyProgress::progress() {
  return [bar = bar_](qint64 done, qint64 total) {
    // The bar counts in thousandths, so large byte counts fit its int range.
    bar->setRange(0, 1000);
    // 3 of 8 gives 375 thousandths; an unknown total of 0 shows 0 and avoids dividing by zero.
    bar->setValue(total > 0 ? int(done * 1000 / total) : 0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

QProgressBar* BusyProgress::hiddenBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName("progreso");
  bar->setVisible(false);
  return bar;
}

}  // namespace cal
