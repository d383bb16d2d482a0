#pragma once
#include <QString>

namespace cal {

// Catches what is written to the process's error output while it lives: the
// Access drivers run inside the process and tell of a damaged file only
// there, while still answering the query with fewer rows. Where the error
// output cannot be caught (Windows), finish() gives nothing.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Stops catching and returns what was written, trimmed.
  QString finish();

 private:
  int saved_ = -1;
  void* file_ = nullptr;  // the FILE* the output went to
};

}  // namespace cal
