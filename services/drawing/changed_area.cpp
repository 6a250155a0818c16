#include "services/drawing/changed_area.h"

#include <limits>

namespace msgshow {
namespace {

long long area(const Rect& r) {
  return static_cast<long long>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}

Rect joint(const Rect& a, const Rect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// The pixels that joining two rectangles adds; less than none where they
// overlap.
long long joining_cost(const Rect& a, const Rect& b) {
  return area(joint(a, b)) - area(a) - area(b);
}

bool before_in_reading_order(const Rect& a, const Rect& b) {
  return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
}

}  // namespace

void ChangedArea::mark_all() {
  tiles_.fill((1u << tiles_across) - 1);
}

void ChangedArea::clear() {
  tiles_.fill(0);
}

bool ChangedArea::empty() const {
  return std::all_of(tiles_.begin(), tiles_.end(), [](uint32_t t) { return t == 0; });
}

std::vector<Rect> ChangedArea::rectangles(int height) const {
  std::vector<Rect> marked;
  // The rectangles that reach the band above, and those that reach this one:
  // a band holds at most one run in every other tile.
  constexpr size_t most_runs = (tiles_across + 1) / 2;
  std::array<size_t, most_runs> open;
  std::array<size_t, most_runs> reaching;
  size_t open_count = 0;
  for (int band = 0; band < band_count && band * band_rows < height; ++band) {
    const uint32_t tiles = tiles_[band];
    if (tiles == 0) {
      open_count = 0;
      continue;
    }
    const int top = band * band_rows;
    const int bottom = std::min(top + band_rows, height) - 1;
    size_t reaching_count = 0;
    for (int tile = 0; tile < tiles_across;) {
      if (!(tiles >> tile & 1)) {
        ++tile;
        continue;
      }
      const int first = tile;
      while (tile < tiles_across && (tiles >> tile & 1)) ++tile;
      const Rect run{first * tile_columns, top, tile * tile_columns - 1, bottom};
      const auto above = std::find_if(open.begin(), open.begin() + open_count, [&](size_t i) {
        return marked[i].x1 == run.x1 && marked[i].x2 == run.x2;
      });
      if (above != open.begin() + open_count) {
        marked[*above].y2 = bottom;
        reaching[reaching_count++] = *above;
      } else {
        reaching[reaching_count++] = marked.size();
        marked.push_back(run);
      }
    }
    open = reaching;
    open_count = reaching_count;
  }
  return marked;  // made in order of their top rows, then left columns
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

std::vector<Rect> rectangles_of_spans(std::span<const Rect> spans, long long rectangle_cost) {
  struct Open {
    Rect box;
    Rect last;          // its lowest span
    long long covered;  // the spans' pixels in it
  };
  std::vector<Rect> done;
  std::vector<Open> open;  // those a span of the next row may still join
  for (const Rect& span : spans) {
    // A rectangle goes on only from the row above.
    for (size_t i = 0; i < open.size();) {
      if (open[i].last.y1 >= span.y1 - 1) {
        ++i;
        continue;
      }
      done.push_back(open[i].box);
      open[i] = open.back();
      open.pop_back();
    }
    // The one whose lowest span the span overlaps or touches, where joining
    // leaves fewest unchanged pixels in the joint rectangle.
    Open* best = nullptr;
    long long lowest = rectangle_cost;
    for (Open& o : open) {
      if (o.last.y1 == span.y1 || o.last.x2 + 1 < span.x1 || span.x2 + 1 < o.last.x1) continue;
      const long long unchanged = area(joint(o.box, span)) - o.covered - area(span);
      if (unchanged <= lowest) lowest = unchanged, best = &o;
    }
    if (best == nullptr) {
      open.push_back({span, span, area(span)});
    } else {
      *best = {joint(best->box, span), span, best->covered + area(span)};
    }
  }
  for (const Open& o : open) done.push_back(o.box);
  std::sort(done.begin(), done.end(), before_in_reading_order);
  return done;
}

}  // namespace msgshow
