#pragma once

#include <chrono>
#include <functional>

#include "services/platform/platform.h"

namespace msgshow {

// Seconds since local midnight now, with fractions, from the system clock.
double local_seconds_since_midnight();

// The time of day, read from the local clock once and then carried forward on
// the steady clock, so that it never jumps while the program runs. At midnight
// it starts again from 0 and takes a fresh reading of the local clock.
class DayClock {
 public:
  using Clock = std::chrono::steady_clock;
  // `read_local`: seconds since local midnight, for the readings.
  explicit DayClock(Clock::time_point now,
                    std::function<double()> read_local = local_seconds_since_midnight);

  double seconds_since_midnight(Clock::time_point now);
  // The system tick count: ticks since midnight at 18.2065 a second.
  long long ticks(Clock::time_point now);

 private:
  std::function<double()> read_local_;
  double anchor_seconds_;
  Clock::time_point anchor_time_;
};

}  // namespace msgshow
