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
  // A wait that ran on to a frame leaves the loop behind by that much more.
  const double behind = seconds + pace.ran_on;
  pace.ran_on = 0;
  if (pace.next_due < now - behind || pace.next_due > now + seconds) pace.next_due = now;
  pace.next_due += seconds;
  if (pace.next_due >= end) {
    if (end > now) platform.wait(end - now);
    return 1;
  }
  if (pace.next_due <= now) return 1;
  pace.ran_on = platform.wait_for_frame(pace.next_due - now, end - now);
  if (pace.ran_on == 0) return 1;
  // Every round due by the time the wait woke, a round due at that very time
  // counted however the clock readings round.
  constexpr double clock_rounding = 1e-9;
  const double woke = platform.monotonic_seconds();
  const int more = static_cast<int>(std::floor((woke - pace.next_due) / seconds + clock_rounding));
  if (more <= 0) return 1;
  pace.next_due += more * seconds;
  return 1 + more;
}

}  // namespace msgshow
