#include "services/time/elapsed_time.h"

namespace msgshow {

double seconds_since(Platform& platform, double start) {
  return platform.monotonic_seconds() - start;
}

// The time of day counts the seconds since the last midnight: a span longer
// than that began before it.
bool midnight_passed_within(Platform& platform, double seconds) {
  return seconds > platform.time_of_day();
}

bool screen_wait_over(Platform& platform, double start, double length) {
  const double waited = seconds_since(platform, start);
  return waited >= length || midnight_passed_within(platform, waited);
}

}  // namespace msgshow
