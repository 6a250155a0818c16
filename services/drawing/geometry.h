#pragma once

#include <algorithm>

namespace msgshow {

// A screen rectangle in pixels; both corners are part of it.
struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The same rectangle given by its top-left and bottom-right corners.
inline Rect ordered(Rect r) {
  return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

// Box k of an opening effect: corner (x1, y1) of the first box moved
// step * k pixels up and to the left, corner (x2, y2) as far down and right.
inline Rect spread_box(Rect first, int step, int k) {
  const int d = step * k;
  return {first.x1 - d, first.y1 - d, first.x2 + d, first.y2 + d};
}

// A text cell position; row and column count from 1, as screens name them.
struct Cell {
  int row = 1;
  int column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace msgshow
