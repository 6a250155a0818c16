#include "services/platform/sdl/day_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "services/platform/local_clock.h"

namespace msgshow {

double local_seconds_since_midnight() {
  return local_time_now().seconds;
}

DayClock::DayClock(Clock::time_point now, std::function<double()> read_local)
    : read_local_(std::move(read_local)), anchor_seconds_(read_local_()), anchor_time_(now) {}

double DayClock::seconds_since_midnight(Clock::time_point now) {
  double seconds = anchor_seconds_ + std::chrono::duration<double>(now - anchor_time_).count();
  if (seconds < seconds_per_day) return seconds;
  // A day has passed on the steady clock: take the local clock's word for the
  // new day when it agrees that midnight is behind us, otherwise just wrap.
  const double reading = read_local_();
  if (reading < seconds_per_day / 2) {
    anchor_seconds_ = reading;
    anchor_time_ = now;
    return reading;
  }
  const double days = std::floor(seconds / seconds_per_day);
  anchor_seconds_ -= days * seconds_per_day;
  return seconds - days * seconds_per_day;
}

long long DayClock::ticks(Clock::time_point now) {
  return static_cast<long long>(std::floor(seconds_since_midnight(now) * ticks_per_second));
}

}  // namespace msgshow
