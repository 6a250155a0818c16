#pragma once

#include <limits>

#include "services/platform/platform.h"

namespace msgshow {

// Random figures (the show's effects, the Step 5 demonstration) are added at a
// pace the eye can follow, so the screen fills up visibly instead of
// flickering: this many figures a second.
inline constexpr double figures_per_second = 100;

// Keeps a loop of figures to that pace. `next_due` is the time of day the next
// round is due; it starts at the loop's start.
struct FigurePace {
  double next_due = 0;
};

// Waits until the next round of `figures` figures is due, but never past
// `end` (a time of day): a loop that ends at a time ends on it. A loop that
// fell behind (a password gate was open) or a clock that went past midnight
// starts the pace afresh from now.
void wait_for_next_round(Platform& platform, FigurePace& pace, int figures,
                         double end = std::numeric_limits<double>::infinity());

}  // namespace msgshow
