#include "services/platform/sdl/pacing.h"

#include <algorithm>

namespace msgshow {

WaitPacer::TimePoint WaitPacer::end_of(TimePoint start, Duration length) {
  if (start - last_end_ > run_gap) late_ = Duration{0};
  const Duration made_up = std::min(late_, length);
  late_ -= made_up;
  return start + length - made_up;
}

void WaitPacer::ended(TimePoint target, TimePoint actual) {
  late_ = std::min(late_ + std::max(actual - target, Duration{0}), most_made_up);
  last_end_ = actual;
}

SpinMargin::Duration SpinMargin::margin() const {
  const auto twice = std::chrono::duration_cast<Duration>(
      std::chrono::duration<double, std::micro>(2 * level_us_));
  return std::clamp(twice, least, most);
}

void SpinMargin::observe(Duration lateness) {
  const double late_us = std::max(std::chrono::duration<double, std::micro>(lateness).count(), 0.0);
  // A later sleep than usual raises the level quickly, an earlier one lowers
  // it slowly. A single outlier moves it only part of the way: the pacing of
  // waits makes up for such a moment.
  level_us_ += (late_us - level_us_) * (late_us > level_us_ ? 0.25 : 0.02);
}

IdlePause::Duration IdlePause::next(bool idle, TimePoint now) {
  if (!idle) {
    idle_polls_ = 0;
    last_busy_ = now;
    return Duration{0};
  }
  if (now - last_busy_ < busy_grace) return Duration{0};
  if (idle_polls_ < polls_before_long) {
    ++idle_polls_;
    return short_pause;
  }
  return long_pause;
}

}  // namespace msgshow
