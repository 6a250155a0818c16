/*
 * Splits one system clock reading into a local date and fractional seconds since midnight.
 */
#include "services/platform/local_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace msgshow {

LocalTime local_time_now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  LocalTime time;
  time.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  // The clamp keeps the fraction from reaching the next second: 23:59:59 gives at most
  // 86399.999999.
  time.seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                 std::clamp(fraction, 0.0, 0.999999);
  return time;
}

}  // namespace msgshow
