#pragma once
#include <QtGlobal>
#include <algorithm>
#include <utility>

#include "platform/Progress.h"

namespace cal::exchange {

// Counts the rows a long step has passed of those it expects and tells a
// progress display now and then (every few thousand rows, not at each one:
// keeping the window drawn costs more than a row).
class RowTally {
 public:
  RowTally(Progress progress, qint64 total) : progress_(std::move(progress)), total_(total) {}

  void add(qint64 rows = 1) {
    done_ += rows;
    if (done_ - told_ >= kEvery) tell();
  }
  // A part ended: its share counted whole, though it passed fewer rows.
  void reach(qint64 done) {
    if (done > done_) done_ = done;
    tell();
  }
  qint64 done() const { return done_; }

 private:
  static constexpr qint64 kEvery = 4096;
  void tell() {
    told_ = done_;
    if (progress_) progress_(std::min(done_, total_), total_);
  }

  Progress progress_;
  qint64 total_;
  qint64 done_ = 0;
  qint64 told_ = 0;
};

}  // namespace cal::exchange
