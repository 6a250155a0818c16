#include "services/figure_pace.h"

#include <algorithm>

namespace msgshow {

void wait_for_next_round(Platform& platform, FigurePace& pace, int figures, double end) {
  const double round = std::max(figures, 1) / figures_per_second;
  const double now = platform.time_of_day();
  if (pace.next_due < now - round || pace.next_due > now + round) pace.next_due = now;
  pace.next_due += round;
  const double until = std::min(pace.next_due, end);
  if (until > now) platform.wait(until - now);
}

}  // namespace msgshow
