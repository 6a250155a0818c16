#include "services/drawing/figure_pace.h"

namespace msgshow {

void wait_for_next_round(Platform& platform, FigurePace& pace, double seconds, double end) {
  const double now = platform.monotonic_seconds();
  if (pace.next_due < now - seconds || pace.next_due > now + seconds) pace.next_due = now;
  pace.next_due += seconds;
  const double until = std::min(pace.next_due, end);
  if (until > now) platform.wait(until - now);
}

}  // namespace msgshow
