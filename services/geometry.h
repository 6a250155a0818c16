#pragma once

namespace msgshow {

// A screen rectangle in pixels; both corners are part of it.
struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A text cell position; row and column count from 1, as screens name them.
struct Cell {
  int row = 1;
  int column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace msgshow
