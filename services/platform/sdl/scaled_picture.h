#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/drawing/changed_area.h"
#include "services/platform/sdl/picture_scaling.h"

namespace msgshow {

// What writing and sending one more rectangle costs a window system, as the
// output pixels that could be written and sent instead, and the most
// rectangles an update gives.
struct RectangleCost {
  double output_pixels = 1500;
  size_t most = 64;
};

// A picture of colour numbers kept turned and scaled in an output of
// true-colour pixels: each update turns, scales and writes only the parts
// that differ from the picture last written. Kept free of SDL.
class ScaledPicture {
 public:
  // A `width` by `height` picture (before it is turned) shown at `target`.
  ScaledPicture(int width, int height, PictureRect target, ScaleMode mode, Rotation rotation,
                RectangleCost cost = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const PictureRect& target() const { return scaler_.target(); }

  // Writes the picture into `out` (the output's top-left pixel, `pitch`
  // pixels a row): where it differs from the one last written inside the
  // `changed` area, or all of it when `whole` (the first update is whole
  // anyway). Returns the output rectangles written, a few, top to bottom.
  std::vector<PictureRect> update(const uint8_t* picture, const ChangedArea& changed, bool whole,
                                  const std::array<uint32_t, 16>& palette, uint32_t* out,
                                  int pitch);

 private:
  // The areas of the picture, before it is turned, that differ from the one
  // written inside `changed`; the copy written is brought up to date there.
  std::vector<Rect> take_changes(const uint8_t* picture, const ChangedArea& changed);

  int width_;
  int height_;
  Rotation rotation_;
  PictureScaler scaler_;
  size_t most_rectangles_;
  long long rectangle_cost_;  // in picture pixels: what one more rectangle costs
  int join_gap_;              // spans of a row this close go out as one
  bool written_ = false;
  std::vector<uint8_t> written_picture_;    // before it is turned
  std::vector<uint8_t> turned_;             // the same turned as it is shown
  std::vector<std::vector<RowBand>> rows_;  // the changed columns of each row
  std::vector<Rect> spans_;                 // the same joined, top to bottom
};

}  // namespace msgshow
