#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "services/geometry.h"
#include "services/screen_size.h"

namespace msgshow {

// What has been written into a picture of up to 640 by 480 pixels since it was
// last shown: for each band of eight rows, the columns written in it. Whatever
// writes pixels marks them here (marking more is harmless, less leaves a stale
// picture on show); the window clears it once it has shown the picture.
class ChangedArea {
 public:
  static constexpr int band_rows = 8;
  static constexpr int band_count = screen_height / band_rows;

  // A new picture is new everywhere.
  ChangedArea() { mark_all(); }

  // Marks a rectangle, corners in order; the part off the picture is dropped.
  void mark(Rect r) {
    r = {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, screen_width - 1),
         std::min(r.y2, screen_height - 1)};
    if (r.x1 > r.x2 || r.y1 > r.y2) return;
    for (int band = r.y1 / band_rows; band <= r.y2 / band_rows; ++band) {
      first_column_[band] = std::min(first_column_[band], static_cast<int16_t>(r.x1));
      last_column_[band] = std::max(last_column_[band], static_cast<int16_t>(r.x2));
    }
  }
  void mark_all();
  void clear();
  bool empty() const;
  // The marked rows as one band each: rows cut to the picture's `height`, top
  // to bottom, none for a band with nothing marked.
  std::vector<Rect> bands(int height) const;

 private:
  std::array<int16_t, band_count> first_column_;
  std::array<int16_t, band_count> last_column_;
};

// A box of wide coordinates brought near the picture, so that it fits in a
// Rect; a corner off the picture stays off it.
inline Rect box_near_picture(long long x1, long long y1, long long x2, long long y2) {
  const auto near = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -1, screen_width));
  };
  return {near(x1), near(y1), near(x2), near(y2)};
}

// The rectangles joined into fewer, larger ones covering them, top to bottom:
// neighbours are joined where their joint rectangle adds at most
// `rectangle_cost` pixels to theirs, and then the cheapest pairs are joined
// until at most `most` are left.
std::vector<Rect> joined_rectangles(std::vector<Rect> rectangles, long long rectangle_cost,
                                    size_t most);

}  // namespace msgshow
