#include "services/platform/sdl/scaled_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace msgshow {
namespace {

// What writing and sending one more row of a rectangle costs, as the output
// pixels that could be written and sent instead: the window system copies a
// rectangle row by row.
constexpr double row_cost_in_output = 40;

// Output pixels a picture pixel shows on, across and in all.
struct Enlargement {
  double across;
  double area;
};

Enlargement enlargement(const PictureRect& target, int width, int height, Rotation rotation) {
  const int across = turns_sideways(rotation) ? height : width;
  const int down = turns_sideways(rotation) ? width : height;
  return {static_cast<double>(target.width) / std::max(across, 1),
          static_cast<double>(target.width) * target.height / std::max(across * down, 1)};
}

}  // namespace

ScaledPicture::ScaledPicture(int width, int height, PictureRect target, ScaleMode mode,
                             Rotation rotation, RectangleCost cost)
    : width_(width),
      height_(height),
      rotation_(rotation),
      scaler_(turns_sideways(rotation) ? height : width, turns_sideways(rotation) ? width : height,
              target, mode),
      most_rectangles_(cost.most),
      rows_(height) {
  const Enlargement e = enlargement(target, width, height, rotation);
  rectangle_cost_ = std::max(1LL, std::llround(cost.output_pixels / std::max(e.area, 1e-9)));
  // Two changed spans of a row this close together cost less joined than two
  // rows of rectangles.
  join_gap_ = static_cast<int>(row_cost_in_output / std::max(e.across, 1e-9));
}

std::vector<Rect> ScaledPicture::take_changes(const uint8_t* picture, const ChangedArea& changed) {
  const std::span<const uint8_t> now(picture, written_picture_.size());
  // Each changed row of a marked area, from its first to its last differing
  // pixel, kept by row; the marked areas overlap in rows.
  int top = height_;
  int bottom = -1;
  for (const Rect& area : changed.rectangles(height_)) {
    for (int y = area.y1; y <= area.y2; ++y) {
      const std::optional<RowBand> columns =
          changed_columns(written_picture_, now, width_, {area.x1, y, area.x2, y});
      if (!columns) continue;
      const size_t offset = static_cast<size_t>(y) * width_ + columns->first;
      std::memcpy(written_picture_.data() + offset, picture + offset,
                  columns->last - columns->first + 1);
      rows_[y].push_back(*columns);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The spans top to bottom, left to right, those close together joined.
  spans_.clear();
  for (int y = top; y <= bottom; ++y) {
    std::vector<RowBand>& row = rows_[y];
    std::sort(row.begin(), row.end(), [](RowBand a, RowBand b) { return a.first < b.first; });
    for (const RowBand& s : row) {
      if (!spans_.empty() && spans_.back().y1 == y && s.first - spans_.back().x2 - 1 <= join_gap_) {
        spans_.back().x2 = std::max(spans_.back().x2, s.last);
      } else {
        spans_.push_back({s.first, y, s.last, y});
      }
    }
    row.clear();
  }
  return joined_rectangles(rectangles_of_spans(spans_, rectangle_cost_), rectangle_cost_,
                           most_rectangles_);
}

std::vector<PictureRect> ScaledPicture::update(const uint8_t* picture, const ChangedArea& changed,
                                               bool whole, const std::array<uint32_t, 16>& palette,
                                               uint32_t* out, int pitch) {
  std::vector<Rect> areas;
  if (whole || !written_) {
    written_picture_.assign(picture, picture + static_cast<size_t>(width_) * height_);
    written_ = true;
    areas.push_back({0, 0, width_ - 1, height_ - 1});
  } else {
    areas = take_changes(picture, changed);
  }
  if (rotation_ != Rotation::none) {
    // Pixels turned by earlier updates stay in the buffer, since the scaler also reads those next
    // to an area to blend its edges.
    turned_.resize(written_picture_.size());
    for (Rect& area : areas) {
      // The turning needs the unturned corners, so the area is replaced only after its pixels are
      // turned.
      turn_picture_area(picture, width_, height_, rotation_, area, turned_.data());
      area = turned_area(area, width_, height_, rotation_);
    }
    picture = turned_.data();
  }
  std::vector<PictureRect> written;
  for (const Rect& area : areas) {
    scaler_.draw_area(picture, area, palette, out, pitch);
    if (const auto shown = scaler_.output_area(area)) written.push_back(*shown);
  }
  return written;
}

}  // namespace msgshow
