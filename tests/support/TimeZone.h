#pragma once
#include <QByteArray>
#include <ctime>

namespace cal::test {

// Runs the rest of a scope under another local time zone (TZ), as a machine
// set to it would, and restores the earlier one.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  QByteArray old_;
  bool had_;
};

// Days on which the clocks of Buenos Aires skipped from 00:00 to 01:00, so
// that their local midnight does not exist.
inline constexpr const char* kSkippingZone = "America/Argentina/Buenos_Aires";

}  // namespace cal::test
