/*
 * Finds which parts of a picture of colour numbers changed and redraws just the output pixels that
 * show them. Scaling is worked out once per axis as a table of samples, each naming two source
 * pixels and the weight of the second, and drawing then looks up the tables. The same tables,
 * searched backwards, tell which output pixels a source area reaches. A scaler keeps two scaled
 * rows between lines of one draw, and they are dropped at the start of the next.
 */
#include "services/platform/sdl/picture_scaling.h"

#include <algorithm>
#include <cstring>

namespace msgshow {
namespace {

// `a` and `b` mixed, `weight` 256ths of `b`, each of the four bytes on its own.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  // Two bytes are mixed in one multiplication. Masking leaves eight free bits above each, and the
  // weights add up to 256, so a sum is at most 255 * 256 = 65280 and cannot carry into its
  // neighbour. Bytes 1 and 3 are shifted down first, and their products land back in place without
  // a final shift. Mixing 0 and 255 with weight 64 gives 63.
  const uint32_t keep = 256 - weight;
  const uint32_t odd = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight) >> 8) & 0x00FF00FF;
  const uint32_t even =
      ((((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight)) & 0xFF00FF00;
  return odd | even;
}

std::vector<AxisSample> nearest_samples(int source_size, int target_size) {
  std::vector<AxisSample> samples(std::max(target_size, 0));
  for (int i = 0; i < target_size; ++i) {
    // The centre of output pixel i, (i + 0.5) / target_size of the way along.
    const long long centre = (2LL * i + 1) * source_size;
    // Going from 640 to 960 pixels, outputs 0, 1, 2 and 3 take sources 0, 1, 1 and 2.
    const int source = std::min(static_cast<int>(centre / (2LL * target_size)), source_size - 1);
    samples[i] = {source, source, 0};
  }
  return samples;
}

std::vector<AxisSample> sharp_samples(int source_size, int target_size) {
  // The picture is enlarged in thought only, by a whole factor, and then sampled linearly, so
  // blending is confined to the edges between source pixels. From 640 to 960 the factor is 2 and
  // the enlarged size 1280: output 0 is source 0, output 1 lies halfway between sources 0 and 1
  // (position 2880, unit 1920, weight 128), and output 2 is source 1.
  const int prescale = whole_prescale(source_size, target_size);
  const long long enlarged = static_cast<long long>(prescale) * source_size;
  std::vector<AxisSample> samples(std::max(target_size, 0));
  for (int i = 0; i < target_size; ++i) {
    // The centre of output pixel i in the enlarged picture's pixels, less half
    // a pixel: where linear sampling between two pixel centres begins. In
    // units of 1 / (2 * target_size), so that it stays exact.
    const long long position = (2LL * i + 1) * enlarged - target_size;
    const long long unit = 2LL * target_size;
    if (position <= 0) {
      samples[i] = {0, 0, 0};
      continue;
    }
    const long long left = std::min(position / unit, enlarged - 1);
    // The last enlarged pixel has no right neighbour, so it is paired with itself and gets weight
    // 0.
    const long long right = std::min(left + 1, enlarged - 1);
    const int first = static_cast<int>(left / prescale);
    const int second = static_cast<int>(right / prescale);
    const int weight = first == second ? 0 : static_cast<int>(position % unit * 256 / unit);
    // A weight that rounds down to 0 drops the second pixel from the sample, so output_span does
    // not report an output pixel for a source pixel it does not show.
    samples[i] = {first, weight == 0 ? first : second, weight};
  }
  return samples;
}

// One source row of colour numbers scaled along `columns` into `out`.
void scale_row(const uint8_t* __restrict in, const AxisSample* __restrict columns, int width,
               const std::array<uint32_t, 16>& palette, uint32_t* __restrict out) {
  for (int x = 0; x < width; ++x) {
    const AxisSample& c = columns[x];
    // The mask keeps a colour number above 15 inside the 16 palette entries.
    const uint32_t colour = palette[in[c.first] & 15];
    out[x] = c.weight == 0 ? colour : blend(colour, palette[in[c.second] & 15], c.weight);
  }
}

void blend_rows(const uint32_t* __restrict upper, const uint32_t* __restrict lower, int weight,
                int width, uint32_t* __restrict out) {
  for (int x = 0; x < width; ++x) out[x] = blend(upper[x], lower[x], weight);
}

// The output pixels along one axis that show any of the source pixels of the
// span, counted from `offset`; both source pixels of the samples only grow
// along the axis.
std::optional<RowBand> output_span(const std::vector<AxisSample>& samples, RowBand source,
                                   int offset) {
  // Both searches are binary and rely on the samples being in rising order. With the 640 to 960
  // blend, source pixel 1 alone gives outputs 1 to 2: output 1 has it as second pixel, output 2 as
  // first.
  const auto first = std::partition_point(
      samples.begin(), samples.end(), [&](const AxisSample& s) { return s.second < source.first; });
  const auto end = std::partition_point(
      first, samples.end(), [&](const AxisSample& s) { return s.first <= source.last; });
  if (first == end) return std::nullopt;
  return RowBand{static_cast<int>(first - samples.begin()) + offset,
                 static_cast<int>(end - samples.begin()) - 1 + offset};
}

}  // namespace

std::vector<RowBand> changed_rows(std::span<const uint8_t> before, std::span<const uint8_t> now,
                                  int width, Rect area, int join_gap) {
  std::vector<RowBand> bands;
  // Pictures of different sizes cannot be compared row by row, and the result is then empty, just
  // as for no change.
  if (width <= 0 || before.size() != now.size()) return bands;
  const int rows = static_cast<int>(now.size()) / width;
  const int last_row = std::min(area.y2, rows - 1);
  const int first_column = std::max(area.x1, 0);
  const int columns = std::min(area.x2, width - 1) - first_column + 1;
  if (columns <= 0) return bands;
  for (int y = std::max(area.y1, 0); y <= last_row; ++y) {
    const size_t offset = static_cast<size_t>(y) * width + first_column;
    if (std::memcmp(before.data() + offset, now.data() + offset, columns) == 0) continue;
    // The gap counts the unchanged rows in between: with join_gap 2, changed rows 3 and 6 become
    // one band 3 to 6, while 3 and 7 stay apart.
    if (!bands.empty() && y - bands.back().last - 1 <= join_gap) {
      bands.back().last = y;
    } else {
      bands.push_back({y, y});
    }
  }
  return bands;
}

// Unlike changed_rows, this does not clip the area, so it must lie on the picture and both spans
// must cover it.
std::optional<RowBand> changed_columns(std::span<const uint8_t> before,
                                       std::span<const uint8_t> now, int width, Rect area) {
  std::optional<RowBand> columns;
  for (int y = area.y1; y <= area.y2; ++y) {
    const uint8_t* was = before.data() + static_cast<size_t>(y) * width;
    const uint8_t* is = now.data() + static_cast<size_t>(y) * width;
    // Only columns outside the span found so far can widen it.
    const int left_end = columns ? columns->first : area.x2 + 1;
    int x = area.x1;
    while (x < left_end && was[x] == is[x]) ++x;
    if (x == area.x2 + 1) continue;  // the row is the same
    // Without a span yet, the scan from the right stops at x, which is known to differ. With a
    // span of 10 to 20 and a change at 15 alone, the scans stop at 10 and 20 and the span stays as
    // it was.
    const int right_end = columns ? columns->last : x;
    int right = area.x2;
    while (right > right_end && was[right] == is[right]) --right;
    columns = RowBand{std::min(x, columns ? columns->first : x),
                      std::max(right, columns ? columns->last : right)};
  }
  return columns;
}

std::vector<AxisSample> axis_samples(int source_size, int target_size, bool sharp) {
  return sharp ? sharp_samples(source_size, target_size)
               : nearest_samples(source_size, target_size);
}

PictureScaler::PictureScaler(int source_width, int source_height, PictureRect target,
                             ScaleMode mode)
    : source_width_(source_width),
      target_(target),
      column_samples_(axis_samples(source_width, target.width, mode == ScaleMode::fill)),
      row_samples_(axis_samples(source_height, target.height, mode == ScaleMode::fill)) {
  // The rows have the full target width even when fewer columns are drawn, so a column has the
  // same index here and in column_samples_.
  for (auto& row : scaled_rows_) row.resize(std::max(target.width, 0));
}

std::optional<RowBand> PictureScaler::output_rows(RowBand source) const {
  return output_span(row_samples_, source, target_.y);
}

std::optional<RowBand> PictureScaler::output_columns(RowBand source) const {
  return output_span(column_samples_, source, target_.x);
}

std::optional<PictureRect> PictureScaler::output_area(Rect source) const {
  const std::optional<RowBand> rows = output_rows({source.y1, source.y2});
  const std::optional<RowBand> columns = output_columns({source.x1, source.x2});
  // A picture scaled down by nearest samples skips some source pixels, so a small area may have no
  // output at all.
  if (!rows || !columns) return std::nullopt;
  return PictureRect{columns->first, rows->first, columns->last - columns->first + 1,
                     rows->last - rows->first + 1};
}

const uint32_t* PictureScaler::scaled_row(const uint8_t* source, int row,
                                          const std::array<uint32_t, 16>& palette) {
  for (int slot = 0; slot < 2; ++slot) {
    if (scaled_sources_[slot] == row) {
      last_used_ = slot;
      return scaled_rows_[slot].data();
    }
  }
  // The slot not used last is replaced, so the upper row's pointer stays valid while the lower row
  // is fetched. Going down the picture, a lower row often serves as the next upper row without
  // being scaled again.
  last_used_ = 1 - last_used_;
  scaled_sources_[last_used_] = row;
  uint32_t* out = scaled_rows_[last_used_].data();
  // A slot is filled across drawn_columns_ only, so it can be reused just while the columns, the
  // source and the palette stay the same.
  const int first = drawn_columns_.first;
  scale_row(source + static_cast<size_t>(row) * source_width_, column_samples_.data() + first,
            drawn_columns_.last - first + 1, palette, out + first);
  return out;
}

void PictureScaler::draw(const uint8_t* source, RowBand rows,
                         const std::array<uint32_t, 16>& palette, uint32_t* out, int pitch) {
  draw_area(source, {0, rows.first, source_width_ - 1, rows.last}, palette, out, pitch);
}

void PictureScaler::draw_area(const uint8_t* source, Rect area,
                              const std::array<uint32_t, 16>& palette, uint32_t* out, int pitch) {
  const std::optional<PictureRect> shown = output_area(area);
  if (!shown) return;
  // The source may have changed since the last call.
  scaled_sources_ = {-1, -1};
  const int first = shown->x - target_.x;
  drawn_columns_ = {first, first + shown->width - 1};
  const size_t row_bytes = static_cast<size_t>(shown->width) * sizeof(uint32_t);
  for (int y = shown->y; y < shown->y + shown->height; ++y) {
    const AxisSample& s = row_samples_[y - target_.y];
    // `out` is the top left pixel of the whole output, since shown already includes the target's
    // offset; row_samples_ and the scaled rows count from the target's own corner.
    uint32_t* line = out + static_cast<size_t>(y) * pitch + shown->x;
    const uint32_t* upper = scaled_row(source, s.first, palette) + first;
    if (s.weight == 0) {
      std::memcpy(line, upper, row_bytes);
    } else {
      blend_rows(upper, scaled_row(source, s.second, palette) + first, s.weight, shown->width,
                 line);
    }
  }
}

}  // namespace msgshow
