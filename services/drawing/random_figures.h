#pragma once

#include "services/drawing/colours.h"
#include "services/random.h"

namespace msgshow {

// The values of one random figure: a line from (x1, y1) to (x2, y2), a box
// with those corners, or a circle of the radius around (x1, y1); its colour.
struct FigureValues {
  int figure_x1 = 0;
  int figure_y1 = 0;
  int figure_x2 = 0;
  int figure_y2 = 0;
  Colour figure_colour = colours::black;
  int figure_radius = 0;
};

// Fresh values for a figure in a demonstration cell (x to 209, y to 96,
// radius to 210), and for one on the whole screen (639, 479, 639); every
// colour number equally likely.
void random_cell_figure(Random& random, FigureValues& figure);
void random_screen_figure(Random& random, FigureValues& figure);

}  // namespace msgshow
