#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "services/drawing/geometry.h"
#include "services/drawing/screen_size.h"

namespace msgshow {

// What has changed in a picture of up to 640 by 480 pixels since it was last
// shown, in tiles of 32 columns by 8 rows. Whatever changes pixels marks them
// here (marking more is harmless, less leaves a stale picture on show); the
// window clears it once it has shown the picture.
class ChangedArea {
 public:
  static constexpr int band_rows = 8;
  static constexpr int band_count = screen_height / band_rows;
  static constexpr int tile_columns = 32;
  static constexpr int tiles_across = screen_width / tile_columns;

  // A new picture is new everywhere.
  ChangedArea() { mark_all(); }

  // Marks a rectangle, corners in order; the part off the picture is dropped.
  void mark(Rect r) {
    r = {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, screen_width - 1),
         std::min(r.y2, screen_height - 1)};
    if (r.x1 > r.x2 || r.y1 > r.y2) return;
    const uint32_t tiles =
        (2u << (r.x2 / tile_columns)) - (1u << (r.x1 / tile_columns));  // x1's tile to x2's
    for (int band = r.y1 / band_rows; band <= r.y2 / band_rows; ++band) tiles_[band] |= tiles;
  }
  void mark_all();
  void clear();
  bool empty() const;
  // The marked tiles as rectangles with rows cut to the picture's `height`:
  // each run of tiles across a band, joined with the same run in the bands
  // below; ordered by their top row, then their left column.
  std::vector<Rect> rectangles(int height) const;

 private:
  std::array<uint32_t, band_count> tiles_;  // bit t: tile t from the left
};

// A box of wide coordinates brought near the picture, so that it fits in a
// Rect; a corner off the picture stays off it.
inline Rect box_near_picture(long long x1, long long y1, long long x2, long long y2) {
  const auto near = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -1, screen_width));
  };
  return {near(x1), near(y1), near(x2), near(y2)};
}

// The rectangles joined into fewer, larger ones covering them, in their
// order: each is joined to the one before where their joint rectangle adds at
// most `rectangle_cost` pixels to theirs, and then the cheapest pairs next to
// each other are joined until at most `most` are left.
std::vector<Rect> joined_rectangles(std::vector<Rect> rectangles, long long rectangle_cost,
                                    size_t most);

// Rectangles covering the spans, one row each (top to bottom, left to right
// within a row), built up row by row: a span goes on the rectangle whose
// lowest span, in the row just above, it overlaps or touches, the one that
// then holds fewest pixels outside its spans, at most `rectangle_cost`; any
// other span starts a rectangle. So an outline is covered by rectangles along
// its line rather than by its box. Ordered by their top row, then their left
// column.
std::vector<Rect> rectangles_of_spans(std::span<const Rect> spans, long long rectangle_cost);

}  // namespace msgshow
