#pragma once
#include <QProgressBar>

#include "platform/Progress.h"

namespace cal {

// While a long step runs: the busy pointer, the progress bar shown and moved,
// and the window kept drawn (user input waits until the step ends, so nothing
// can start a second step meanwhile).
class BusyProgress {
 public:
  explicit BusyProgress(QProgressBar* bar);
  ~BusyProgress();
  BusyProgress(const BusyProgress&) = delete;
  BusyProgress& operator=(const BusyProgress&) = delete;

  exchange::Progress progress();

  // The screen's bar ("progreso"), hidden until a step runs.
  static QProgressBar* hiddenBar(QWidget* parent);

 private:
  QProgressBar* bar_;
};

}  // namespace cal
