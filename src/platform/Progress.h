#pragma once
#include <functional>

namespace cal::exchange {

// Told how far a long step has come (done of total); a screen moves its
// progress bar and keeps its window drawn.
using Progress = std::function<void(qint64 done, qint64 total)>;

}  // namespace cal::exchange
