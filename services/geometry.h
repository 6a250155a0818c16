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

// A text cell position; row and column count from 1, as screens name them.
struct Cell {
  int row = 1;
  int column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace msgshow
