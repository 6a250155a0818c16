/*
 * Fills in the values of a random figure, scaled to a demonstration cell or to the whole screen.
 */
#include "services/drawing/random_figures.h"

#include "services/rounding.h"

namespace msgshow {
namespace {

// The ranges the figure values are scaled to: x, y, radius.
struct FigureRanges {
  int x;
  int y;
  int radius;
};
constexpr FigureRanges cell_ranges{209, 96, 210};
constexpr FigureRanges screen_ranges{639, 479, 639};

int scaled_random(Random& random, int range) {
  // Rounding lets the range itself come up: 0.999 * 209 = 208.791 gives 209.
  return static_cast<int>(round_half_even(next_random(random) * range));
}

void random_figure(Random& random, FigureValues& figure, FigureRanges ranges) {
  // All six values are drawn whatever the shape, in this order; another order would give different
  // figures from the same random sequence.
  figure.figure_x1 = scaled_random(random, ranges.x);
  figure.figure_x2 = scaled_random(random, ranges.x);
  figure.figure_y1 = scaled_random(random, ranges.y);
  figure.figure_y2 = scaled_random(random, ranges.y);
  // Cut off, not rounded: with 16 colours 0.99 gives 15, where rounding would give 16.
  figure.figure_colour =
      static_cast<Colour>(static_cast<int>(next_random(random) * colours::count));
  figure.figure_radius = scaled_random(random, ranges.radius);
}

}  // namespace

void random_cell_figure(Random& random, FigureValues& figure) {
  random_figure(random, figure, cell_ranges);
}

void random_screen_figure(Random& random, FigureValues& figure) {
  random_figure(random, figure, screen_ranges);
}

}  // namespace msgshow
