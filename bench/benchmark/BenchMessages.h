#pragma once
#include <cstdio>

#include "platform/Messages.h"

namespace cal::bench {

// The benchmark's message service: a screen that shows a message is not
// doing the step being timed, so every message stops the benchmark.
class BenchMessages : public MessageService {
 public:
  using MessageService::show;
  int show(const QString& text, int, const QString&) override { stop(text); }
  void notice(const QString& text) override { stop(text); }
  // The folder a step has the user choose; none set, a question stops it.
  QString folder;
  QString chooseFolder(const QString& caption, const QString&, const QString& = {}) override {
    if (folder.isEmpty()) stop(caption);
    return folder;
  }
  QString saveFile(const QString& caption, const QString&, const QString&) override { stop(caption); }

 private:
  [[noreturn]] static void stop(const QString& text) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    std::exit(1);
  }
};

}  // namespace cal::bench
