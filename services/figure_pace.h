#pragma once

#include <algorithm>
#include <limits>

#include "services/platform/platform.h"

namespace msgshow {

// Random figures (the show's effects, the Step 5 demonstration) are added at a
// pace the eye can follow, so the screen fills up visibly instead of
// flickering: a hundred outlines (lines, circles, boxes) a second, and a
// quarter as many filled boxes. A random filled box covers a ninth of the
// screen on average, so at that rate no part of it changes colour more than
// about three times a second.
inline constexpr double outlines_per_second = 100;
inline constexpr double filled_boxes_per_second = 25;

// The time one round of figures takes at that pace.
constexpr double round_seconds(int outlines, int filled_boxes) {
  return std::max(outlines / outlines_per_second, filled_boxes / filled_boxes_per_second);
}

// Keeps a loop of figures to its pace. `next_due` is the time of day the next
// round is due; it starts at the loop's start.
struct FigurePace {
  double next_due = 0;
};

// Waits until the next round, `seconds` after the last, is due, but never past
// `end` (a time of day): a loop that ends at a time ends on it. A loop that
// fell behind (a password gate was open) or a clock that went past midnight
// takes up the pace afresh from now.
void wait_for_next_round(Platform& platform, FigurePace& pace, double seconds,
                         double end = std::numeric_limits<double>::infinity());

}  // namespace msgshow
