#include "benchmark/PeakMemory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace cal::bench {
namespace {

bool resettable = false;

double lifePeak() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

void PeakMemory::restart() {
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  resettable = bool(clear);
}

double PeakMemory::megabytes() {
  if (!resettable) return lifePeak();
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 16, '\n');
  }
  return lifePeak();
}

}  // namespace cal::bench
