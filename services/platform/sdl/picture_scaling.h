#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "services/drawing/geometry.h"
#include "services/platform/sdl/picture_geometry.h"

// Drawing a picture of colour numbers into a true-colour window surface at any
// size, and finding the rows that changed since the last frame, so that a
// frame copies and sends only those. Kept free of SDL.
namespace msgshow {

// A run of rows, both ends included.
struct RowBand {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowBand&, const RowBand&) = default;
};

// The bands of rows of `area` (corners in order, on the picture) in which
// `now` differs from `before`, both `width` bytes a row and of the same size,
// top to bottom; only the area's columns are compared. Bands with at most
// `join_gap` equal rows between them are joined, so that scattered changes
// give a few bands.
std::vector<RowBand> changed_rows(std::span<const uint8_t> before, std::span<const uint8_t> now,
                                  int width, Rect area, int join_gap);

// The columns of `area` from the first to the last in which `now` differs
// from `before` in any of the area's rows; none where it does not differ.
std::optional<RowBand> changed_columns(std::span<const uint8_t> before,
                                       std::span<const uint8_t> now, int width, Rect area);

// How one output pixel of a row or a column is made: source pixel `first`,
// blended with `second` by `weight` 256ths; `weight` 0 is `first` alone.
struct AxisSample {
  int first = 0;
  int second = 0;
  int weight = 0;
  friend bool operator==(const AxisSample&, const AxisSample&) = default;
};

// For each of `target_size` output pixels, how it shows `source_size` pixels
// stretched over them. Not `sharp`: the source pixel under its centre, as a
// renderer with nearest-pixel scaling shows it. `sharp`: as a renderer shows
// the picture first enlarged whole_prescale times by repeating its pixels,
// then scaled linearly: source pixels stay solid blocks of nearly equal size
// and only an output pixel across the edge of two blends them. At a whole
// factor both are the same, every pixel exact.
std::vector<AxisSample> axis_samples(int source_size, int target_size, bool sharp);

// One output column of a scaled row: its two source columns, and its weight's
// place in a table of blends.
struct ColumnPick {
  uint16_t first;
  uint16_t second;
  uint32_t blends;
};

// A source picture of colour numbers placed in the output at `target`, sharp
// where `mode` fills the output, nearest pixel where it keeps whole multiples.
class PictureScaler {
 public:
  PictureScaler(int source_width, int source_height, PictureRect target, ScaleMode mode);

  const PictureRect& target() const { return target_; }
  // The output rows that show any of the source rows of the band; none when
  // no output row shows them (a picture shrunk below its size skips rows).
  std::optional<RowBand> output_rows(RowBand source) const;
  // The same for source columns.
  std::optional<RowBand> output_columns(RowBand source) const;
  // The output pixels that show any of the source area's (corners in order).
  std::optional<PictureRect> output_area(Rect source) const;
  // Writes the output pixels that show the source area into `out`, the
  // output's top-left pixel with `pitch` pixels a row; colour numbers are
  // taken modulo 16 into `palette`. Pixels next to the area are read too, for
  // the output pixels that blend them with the area's.
  void draw_area(const uint8_t* source, Rect area, const std::array<uint32_t, 16>& palette,
                 uint32_t* out, int pitch);
  // The same for whole rows.
  void draw(const uint8_t* source, RowBand rows, const std::array<uint32_t, 16>& palette,
            uint32_t* out, int pitch);

 private:
  // Makes the blends of the columns' weights for the palette, unless made.
  void use_palette(const std::array<uint32_t, 16>& palette);

  int source_width_;
  PictureRect target_;
  std::vector<AxisSample> column_samples_;  // one a target column
  std::vector<AxisSample> row_samples_;     // one a target row
  std::vector<RowBand> column_reach_;       // the target columns showing each source column
  std::vector<RowBand> row_reach_;          // the target rows showing each source row
  std::array<std::vector<uint32_t>, 2> scaled_rows_;  // two source rows scaled while drawing
  // Each target column's two source columns and where its weight's blends
  // begin in blends_: 256 of them, first colour number * 16 + second.
  std::vector<ColumnPick> column_picks_;
  std::vector<int> column_weights_;  // the columns' weights, each once
  std::vector<uint32_t> blends_;
  std::array<uint32_t, 16> blends_palette_{};
};

}  // namespace msgshow
