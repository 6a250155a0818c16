#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"
#include "services/platform/platform.h"

namespace msgshow {

// Random figures (the show's effects, the Step 5 demonstration) are added at a
// pace the eye can follow, so the screen fills up visibly instead of
// flickering: a hundred outlines (lines, circles, boxes) a second, and a
// quarter as many filled boxes.
inline constexpr double outlines_per_second = 100;
inline constexpr double filled_boxes_per_second = 25;

// The time one round of figures takes at that pace.
constexpr double round_seconds(int outlines, int filled_boxes) {
  return std::max(outlines / outlines_per_second, filled_boxes / filled_boxes_per_second);
}

// A round that fills part of the screen takes at least that part of this
// time, a second for the whole screen; the rounds after it stay empty
// meanwhile, with their checks. So no more than about a screen's area changes
// colour in a second, and no large part of it can flash more than about twice
// a second, however large the figures come. (The demonstration's cells are
// too small for this to matter.)
inline constexpr double seconds_per_filled_screen = 1.0;

// The rounds of `round` seconds that a round filling `filled_share` of the
// screen takes: at least one.
inline int rounds_taken(double round, double filled_share) {
  const double rounds = filled_share * seconds_per_filled_screen / round;
  return std::max(1, static_cast<int>(std::ceil(rounds - 1e-9)));
}

// The share of the screen a rectangle (corners in any order, both included) covers.
inline double share_of_screen(Rect box) {
  const Rect r = ordered(box);
  return (r.x2 - r.x1 + 1.0) * (r.y2 - r.y1 + 1.0) / (screen_width * screen_height);
}

// Keeps a loop of figures to its pace. `next_due` is when the next round is
// due, on the monotonic clock; it starts at the loop's start.
struct FigurePace {
  double next_due = 0;
  double ran_on = 0;  // how much longer than asked the last wait was to last
};

// Waits until the next round, `seconds` after the last, is due, but never past
// `end` (on the monotonic clock): a loop that ends at a time ends on it. A
// loop that fell behind (a password gate was open) takes up the pace afresh
// from now.
void wait_for_next_round(Platform& platform, FigurePace& pace, double seconds,
                         double end = std::numeric_limits<double>::infinity());

// As wait_for_next_round, but before `end` the wait may run on to the
// window's next frame, so that a loop faster than the display wakes once a
// frame; gives the rounds due when it ends, each appearing in the same frame
// as after a precise wait: one, or more after a wait that ran on.
int wait_for_due_rounds(Platform& platform, FigurePace& pace, double seconds, double end);

}  // namespace msgshow
