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

void SpinMargin::observe(Duration lateness) {
  recent_[next_] = std::max(lateness, Duration{0});
  next_ = (next_ + 1) % remembered;
  std::array<Duration, remembered> sorted = recent_;
  auto ninth = sorted.begin() + remembered * 9 / 10;
  std::nth_element(sorted.begin(), ninth, sorted.end());
  margin_ = std::clamp(*ninth, least, most);
}

WaitStep next_wait_step(PacingClock::duration left, PacingClock::duration margin,
                        bool read_near_end) {
  WaitStep step;
  if (left > quiet_margin) {
    step.work = WaitStep::Work::service;
  } else if (!read_near_end) {
    step.work = WaitStep::Work::read_events;
    return step;  // the time is taken again after reading
  }
  if (left > margin) step.sleep = std::min(left - margin, wait_slice);
  return step;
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
