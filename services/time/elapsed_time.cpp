#include "services/time/elapsed_time.h"

#include <algorithm>

namespace msgshow {

double seconds_since(Platform& platform, double start) {
  return platform.monotonic_seconds() - start;
}

// The time of day counts the seconds since the last midnight: a span longer
// than that began before it.
bool midnight_passed_within(Platform& platform, double seconds) {
  return seconds > platform.time_of_day();
}

double screen_wait_left(Platform& platform, double start, double length) {
  const double waited = seconds_since(platform, start);
  if (waited >= length) return 0;
  const double time_of_day = platform.time_of_day();
  if (waited > time_of_day) return 0;  // midnight passed
  return std::min(length - waited, seconds_per_day - time_of_day);
}

bool screen_wait_over(Platform& platform, double start, double length) {
  return screen_wait_left(platform, start, length) <= 0;
}

std::string key_before_wait_over(Platform& platform, double start, double length) {
  for (;;) {
    const double left = screen_wait_left(platform, start, length);
    if (left <= 0) return {};
    if (std::string key = platform.wait_key_for(left); !key.empty()) return key;
  }
}

}  // namespace msgshow
