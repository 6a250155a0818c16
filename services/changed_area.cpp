/*
 * Keeps the changed columns of each eight-row band and turns them into rectangles. bands gives one
 * rectangle for each marked band, and joined_rectangles trades their number against the unchanged
 * pixels a larger rectangle takes in.
 */
#include "services/changed_area.h"

#include <limits>

namespace msgshow {
namespace {

long long area(const Rect& r) {
  // Corners are inclusive, hence the + 1.
  return static_cast<long long>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}

Rect joint(const Rect& a, const Rect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// The pixels that joining two rectangles adds.
long long joining_cost(const Rect& a, const Rect& b) {
  // Negative when the rectangles overlap enough.
  return area(joint(a, b)) - area(a) - area(b);
}

}  // namespace

void ChangedArea::mark_all() {
  first_column_.fill(0);
  last_column_.fill(screen_width - 1);
}

void ChangedArea::clear() {
  // An unmarked band has its first column beyond its last, so the first mark's min and max replace
  // both.
  first_column_.fill(screen_width);
  last_column_.fill(-1);
}

bool ChangedArea::empty() const {
  for (int band = 0; band < band_count; ++band) {
    if (first_column_[band] <= last_column_[band]) return false;
  }
  return true;
}

std::vector<Rect> ChangedArea::bands(int height) const {
  std::vector<Rect> marked;
  // At height 350 the last band starts at row 344 and is cut to end at 349.
  for (int band = 0; band < band_count && band * band_rows < height; ++band) {
    if (first_column_[band] > last_column_[band]) continue;
    marked.push_back({first_column_[band], band * band_rows, last_column_[band],
                      std::min((band + 1) * band_rows, height) - 1});
  }
  return marked;
}

std::vector<Rect> joined_rectangles(std::vector<Rect> rectangles, long long rectangle_cost,
                                    size_t most) {
  std::vector<Rect> joined;
  for (const Rect& r : rectangles) {
    if (!joined.empty() && joining_cost(joined.back(), r) <= rectangle_cost) {
      joined.back() = joint(joined.back(), r);
    } else {
      joined.push_back(r);
    }
  }
  // At least one rectangle is kept, even when `most` is 0. Only neighbours in the list are paired,
  // and the earlier pair wins a tie.
  while (joined.size() > std::max<size_t>(most, 1)) {
    size_t cheapest = 0;
    long long lowest = std::numeric_limits<long long>::max();
    for (size_t i = 0; i + 1 < joined.size(); ++i) {
      const long long cost = joining_cost(joined[i], joined[i + 1]);
      if (cost < lowest) lowest = cost, cheapest = i;
    }
    joined[cheapest] = joint(joined[cheapest], joined[cheapest + 1]);
    joined.erase(joined.begin() + static_cast<long>(cheapest) + 1);
  }
  return joined;
}

}  // namespace msgshow
