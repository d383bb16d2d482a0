#pragma once

namespace cal::bench {

// The process's peak resident memory from a moment on, so that each step's
// peak is its own and not hidden by an earlier, larger one. Linux lets a
// process reset its high-water mark; elsewhere the whole life's peak is read.
class PeakMemory {
 public:
  // Gives freed memory back first, then starts the peak at what is left.
  static void restart();
  // The peak since the last restart, in megabytes.
  static double megabytes();
  // Another running process's peak over its life, in megabytes; 0 when unknown.
  static double ofProcess(long long pid);
};

}  // namespace cal::bench
