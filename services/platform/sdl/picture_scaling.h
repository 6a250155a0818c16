#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "services/platform/sdl/frame.h"

// Drawing a picture of colour numbers into a true-colour window surface at any
// size, nearest pixel, and finding the rows that changed since the last frame,
// so that a frame copies and sends only those. Kept free of SDL.
namespace msgshow {

// A run of rows, both ends included.
struct RowBand {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowBand&, const RowBand&) = default;
};

// The bands of rows in which `now` differs from `before`, both `width` bytes a
// row and of the same size, top to bottom. Bands with at most `join_gap` equal
// rows between them are joined, so that scattered changes give a few bands.
std::vector<RowBand> changed_rows(std::span<const uint8_t> before, std::span<const uint8_t> now,
                                  int width, int join_gap);

// For each of `target_size` output pixels, the source pixel it shows when
// `source_size` pixels are stretched over them: sampled at pixel centres, as a
// renderer with nearest-pixel scaling does.
std::vector<int> nearest_sources(int source_size, int target_size);

// A source picture of colour numbers placed in the output at `target`.
class PictureScaler {
 public:
  PictureScaler(int source_width, int source_height, PictureRect target);

  const PictureRect& target() const { return target_; }
  // The output rows that show the source rows of the band; none when no
  // output row shows them (a picture shrunk below its size skips rows).
  std::optional<RowBand> output_rows(RowBand source) const;
  // Writes the output rows that show the source rows of the band into `out`,
  // the output's top-left pixel with `pitch` pixels a row; colour numbers are
  // taken modulo 16 into `palette`.
  void draw(const uint8_t* source, RowBand rows, const std::array<uint32_t, 16>& palette,
            uint32_t* out, int pitch) const;

 private:
  int source_width_;
  PictureRect target_;
  std::vector<int> column_sources_;  // one a target column
  std::vector<int> row_sources_;     // one a target row
};

}  // namespace msgshow
