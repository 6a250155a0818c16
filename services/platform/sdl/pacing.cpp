/*
 * Works out when waits end and when frames are due from the clock readings passed in; only the
 * conversion to a relative timeout reads the clock itself.
 */
#include "services/platform/sdl/pacing.h"

#include <algorithm>

namespace msgshow {

timespec time_left_until(PacingClock::time_point at) {
  const PacingClock::duration left = std::max(at - PacingClock::now(), PacingClock::duration{0});
  // Whole seconds first, the rest as nanoseconds: 1.25 s left gives {1, 250000000}.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
}

WaitPacer::TimePoint WaitPacer::deadline(TimePoint now, Duration length) {
  TimePoint from = now;
  // Never from a deadline still to come: a key ended that wait early.
  if (waited_ && now - last_end_ <= run_gap)
    from = std::clamp(last_deadline_, now - most_made_up, now);
  waited_ = true;
  // With the last deadline at 100 ms and a 10 ms wait starting at 103, the new deadline is 110,
  // not 113. Starting at 160, still within the run gap, it counts from 110 and ends at 120.
  last_deadline_ = from + length;
  return last_deadline_;
}

void WaitPacer::ended(TimePoint now) {
  last_end_ = now;
}

bool FrameTimer::due(Moment moment, TimePoint now, Duration spacing) const {
  if (!answer_pending_) return now - last_frame_ >= spacing;
  return moment == Moment::waiting ||
         (now - key_taken_at_ >= spacing && now - last_frame_ >= spacing);
}

FrameTimer::Duration FrameTimer::until_due(TimePoint now, Duration spacing) const {
  // Agrees with `due` for a waiting screen, which shows a pending answer at once.
  if (answer_pending_) return Duration{0};
  return std::max(last_frame_ + spacing - now, Duration{0});
}

void FrameTimer::key_taken(TimePoint now) {
  // Under a repeating key, frames still come at the display's rate.
  if (!answer_pending_) key_taken_at_ = now;
  answer_pending_ = true;
}

void FrameTimer::shown(TimePoint now) {
  last_frame_ = now;
  answer_pending_ = false;
}

}  // namespace msgshow
