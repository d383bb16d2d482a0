/*
 * Redirects the process's error descriptor into a temporary file and, on finish(), puts it back
 * and reads the file. The destructor also calls finish(), which does nothing the second time
 * because file_ is already null.
 */
#include "platform/StderrCapture.h"

#include <QByteArray>
#include <cstdio>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace cal {

StderrCapture::StderrCapture() {
#ifndef _WIN32
  // Text still buffered belongs to the old output, so it leaves before the switch.
  std::fflush(stderr);
  FILE* file = std::tmpfile();
  if (!file) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(file);
    return;
  }
  file_ = file;
#endif
}

StderrCapture::~StderrCapture() { finish(); }

QString StderrCapture::finish() {
#ifndef _WIN32
  if (!file_) return {};
  FILE* file = static_cast<FILE*>(file_);
  // Flushed before the descriptor is restored, or the last buffered text would miss the file.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  file_ = nullptr;
  QByteArray text;
  std::rewind(file);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, qsizetype(got));
  std::fclose(file);
  return QString::fromLocal8Bit(text).trimmed();
#else
  return {};
#endif
}

}  // namespace cal
