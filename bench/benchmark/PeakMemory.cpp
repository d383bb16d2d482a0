/*
 * Measures peak resident memory by resetting the kernel's high-water mark and reading it back
 * later from the status file. restart() keeps in a file-wide flag whether the kernel took the
 * reset; megabytes() falls back on the whole life's peak when it did not, or when the mark reads
 * 0.
 */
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

// The high-water mark Linux keeps in a process's status file; 0 when unknown.
double highWater(const std::string& statusFile) {
  std::ifstream status(statusFile);
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

}  // namespace

void PeakMemory::restart() {
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // Flushed so that a refused write shows in the stream's state tested next.
  clear.flush();
  resettable = bool(clear);
}

double PeakMemory::megabytes() {
  const double peak = resettable ? highWater("/proc/self/status") : 0;
  return peak > 0 ? peak : lifePeak();
}

double PeakMemory::ofProcess(long long pid) { return highWater("/proc/" + std::to_string(pid) + "/status"); }

}  // namespace cal::bench
