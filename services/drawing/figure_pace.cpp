#include "services/drawing/figure_pace.h"

#include <cmath>

namespace msgshow {

void wait_for_next_round(Platform& platform, FigurePace& pace, double seconds, double end) {
  const double now = platform.monotonic_seconds();
  if (pace.next_due < now - seconds || pace.next_due > now + seconds) pace.next_due = now;
  pace.next_due += seconds;
  const double until = std::min(pace.next_due, end);
  if (until > now) platform.wait(until - now);
}

int wait_for_due_rounds(Platform& platform, FigurePace& pace, double seconds, double end) {
  const double now = platform.monotonic_seconds();
  if (pace.next_due < now - seconds || pace.next_due > now + seconds) pace.next_due = now;
  pace.next_due += seconds;
  if (pace.next_due >= end) {
    if (end > now) platform.wait(end - now);
    return 1;
  }
  if (pace.next_due <= now) return 1;
  // The rounds due by the time the wait ran on to; a round due at that very
  // time counts however the clock readings round.
  constexpr double clock_rounding = 1e-9;
  const double ran_on = platform.wait_for_frame(pace.next_due - now, end - now);
  const int more = static_cast<int>(std::floor(ran_on / seconds + clock_rounding));
  pace.next_due += more * seconds;
  return 1 + more;
}

}  // namespace msgshow
