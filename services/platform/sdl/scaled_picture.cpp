/*
 * Keeps an unturned copy of the last picture written and redraws only where a new one differs.
 * Each differing rectangle is turned into a second buffer when there is a rotation, then scaled
 * into the output. The copy must match what the output shows, so lost output pixels call for a
 * `whole` update.
 */
#include "services/platform/sdl/scaled_picture.h"

#include <cstring>
#include <span>
#include <utility>

namespace msgshow {
namespace {

// Changed rows this close together within a marked band go out as one.
constexpr int join_gap_rows = 2;
// What writing and sending one more rectangle costs, as the picture pixels
// that could be scaled and sent instead; and the most rectangles an update
// gives.
constexpr long long rectangle_cost = 2048;
constexpr size_t most_rectangles = 12;

}  // namespace

// The scaler reads the picture after it is turned, so 640 by 480 turned sideways reaches it as 480
// by 640.
ScaledPicture::ScaledPicture(int width, int height, PictureRect target, ScaleMode mode,
                             Rotation rotation)
    : width_(width),
      height_(height),
      rotation_(rotation),
      scaler_(turns_sideways(rotation) ? height : width, turns_sideways(rotation) ? width : height,
              target, mode) {}

std::vector<Rect> ScaledPicture::take_changes(const uint8_t* picture, const ChangedArea& changed) {
  const std::span<const uint8_t> now(picture, written_picture_.size());
  std::vector<Rect> differing;
  for (const Rect& band : changed.rectangles(height_)) {
    for (const RowBand& rows : changed_rows(written_picture_, now, width_, band, join_gap_rows)) {
      // There is always a value here: rows reported as changed differ somewhere within the band's
      // columns.
      const RowBand columns = *changed_columns(written_picture_, now, width_,
                                               {band.x1, rows.first, band.x2, rows.last});
      const Rect area{columns.first, rows.first, columns.last, rows.last};
      for (int y = area.y1; y <= area.y2; ++y) {
        const size_t offset = static_cast<size_t>(y) * width_ + area.x1;
        // Both corners are included, so columns 8 to 15 copy 8 bytes.
        std::memcpy(written_picture_.data() + offset, picture + offset, area.x2 - area.x1 + 1);
      }
      differing.push_back(area);
    }
  }
  return joined_rectangles(std::move(differing), rectangle_cost, most_rectangles);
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
