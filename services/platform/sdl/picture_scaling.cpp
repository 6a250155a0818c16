#include "services/platform/sdl/picture_scaling.h"

#include <algorithm>
#include <bit>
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

// Eight bytes at `p`, the first in the lowest bits.
inline uint64_t word_at(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The first column from `from` up to `end` (not included) where the rows
// differ; `end` where none does.
int first_difference(const uint8_t* a, const uint8_t* b, int from, int end) {
  int x = from;
  for (; x + 8 <= end; x += 8) {
    const uint64_t differing = word_at(a + x) ^ word_at(b + x);
    if (differing != 0) return x + std::countr_zero(differing) / 8;
  }
  for (; x < end; ++x)
    if (a[x] != b[x]) return x;
  return end;
}

// The last column from `end` down to `from` where the rows differ; `from` - 1
// where none does.
int last_difference(const uint8_t* a, const uint8_t* b, int from, int end) {
  int x = end;
  for (; x - 7 >= from; x -= 8) {
    const uint64_t differing = word_at(a + x - 7) ^ word_at(b + x - 7);
    if (differing != 0) return x - std::countl_zero(differing) / 8;
  }
  for (; x >= from; --x)
    if (a[x] != b[x]) return x;
  return from - 1;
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

// One source row of colour numbers scaled along `columns` into `out`: each
// output pixel is the blend its column takes of two colour numbers, looked up.
void scale_row(const uint8_t* __restrict in, const ColumnPick* __restrict columns, int width,
               const uint32_t* __restrict blends, uint32_t* __restrict out) {
  for (int x = 0; x < width; ++x) {
    const ColumnPick& c = columns[x];
    out[x] = blends[c.blends + (in[c.first] & 15) * 16 + (in[c.second] & 15)];
  }
}

// Eight 16-bit lanes, two a pixel: each channel of four pixels in the low
// byte of a lane, the same blend in every lane, as the machine's vector
// instructions do it where it has them.
using FourPixels = uint16_t __attribute__((vector_size(16)));

void blend_rows(const uint32_t* __restrict upper, const uint32_t* __restrict lower, int weight,
                int width, uint32_t* __restrict out) {
  const auto keep = static_cast<uint16_t>(256 - weight);
  const auto share = static_cast<uint16_t>(weight);
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    FourPixels a;
    FourPixels b;
    std::memcpy(&a, upper + x, sizeof a);
    std::memcpy(&b, lower + x, sizeof b);
    const FourPixels low = ((a & 0xFF) * keep + (b & 0xFF) * share) >> 8;
    const FourPixels high = ((a >> 8) * keep + (b >> 8) * share) & 0xFF00;
    const FourPixels blended = low | high;
    std::memcpy(out + x, &blended, sizeof blended);
  }
  for (; x < width; ++x) out[x] = blend(upper[x], lower[x], weight);
}

// For each of `source_size` source pixels along one axis, the output pixels
// that show it, from the axis's samples: the first whose second source pixel
// is it or later, to the last whose first is it or earlier (both source
// pixels of the samples only grow along the axis). A pixel that no output
// pixel shows gets an empty span, its first after its last.
std::vector<RowBand> output_reach(const std::vector<AxisSample>& samples, int source_size) {
  std::vector<RowBand> reach(std::max(source_size, 0));
  const int count = static_cast<int>(samples.size());
  int first = 0;
  int last = -1;
  for (int s = 0; s < source_size; ++s) {
    while (first < count && samples[first].second < s) ++first;
    while (last + 1 < count && samples[last + 1].first <= s) ++last;
    reach[s] = {first, last};
  }
  return reach;
}

// The output pixels along one axis that show any of the source pixels of the
// span, counted from `offset`.
std::optional<RowBand> output_span(const std::vector<RowBand>& reach, RowBand source, int offset) {
  const int size = static_cast<int>(reach.size());
  source = {std::max(source.first, 0), std::min(source.last, size - 1)};
  if (source.first > source.last) return std::nullopt;
  const int first = reach[source.first].first;
  const int last = reach[source.last].last;
  if (first > last) return std::nullopt;
  return RowBand{first + offset, last + offset};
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

std::optional<RowBand> changed_columns(std::span<const uint8_t> before,
                                       std::span<const uint8_t> now, int width, Rect area) {
  std::optional<RowBand> columns;
  for (int y = area.y1; y <= area.y2; ++y) {
    const uint8_t* was = before.data() + static_cast<size_t>(y) * width;
    const uint8_t* is = now.data() + static_cast<size_t>(y) * width;
    // Only columns outside the span found so far can widen it.
    const int left_end = columns ? columns->first : area.x2 + 1;
    const int x = first_difference(was, is, area.x1, left_end);
    if (x == area.x2 + 1) continue;  // the row is the same
    const int right_end = columns ? columns->last : x;
    const int right = last_difference(was, is, right_end + 1, area.x2);
    const int last = right < right_end + 1 ? right_end : right;
    columns = RowBand{std::min(x, columns ? columns->first : x),
                      std::max(last, columns ? columns->last : last)};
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
      row_samples_(axis_samples(source_height, target.height, mode == ScaleMode::fill)),
      column_reach_(output_reach(column_samples_, source_width)),
      row_reach_(output_reach(row_samples_, source_height)) {
  for (auto& row : scaled_rows_) row.resize(std::max(target.width, 0));
  // The columns' weights, each once, and where each column's blends lie.
  for (const AxisSample& c : column_samples_) column_weights_.push_back(c.weight);
  std::sort(column_weights_.begin(), column_weights_.end());
  column_weights_.erase(std::unique(column_weights_.begin(), column_weights_.end()),
                        column_weights_.end());
  for (const AxisSample& c : column_samples_) {
    const auto weight = std::lower_bound(column_weights_.begin(), column_weights_.end(), c.weight);
    column_picks_.push_back({static_cast<uint16_t>(c.first), static_cast<uint16_t>(c.second),
                             static_cast<uint32_t>(weight - column_weights_.begin()) * 256});
  }
}

void PictureScaler::use_palette(const std::array<uint32_t, 16>& palette) {
  if (!blends_.empty() && palette == blends_palette_) return;
  blends_palette_ = palette;
  blends_.resize(column_weights_.size() * 256);
  for (size_t w = 0; w < column_weights_.size(); ++w) {
    for (int first = 0; first < 16; ++first) {
      for (int second = 0; second < 16; ++second) {
        const uint32_t a = palette[first];
        blends_[w * 256 + first * 16 + second] =
            column_weights_[w] == 0 ? a : blend(a, palette[second], column_weights_[w]);
      }
    }
  }
}

std::optional<RowBand> PictureScaler::output_rows(RowBand source) const {
  return output_span(row_reach_, source, target_.y);
}

std::optional<RowBand> PictureScaler::output_columns(RowBand source) const {
  return output_span(column_reach_, source, target_.x);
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

void PictureScaler::draw(const uint8_t* source, RowBand rows,
                         const std::array<uint32_t, 16>& palette, uint32_t* out, int pitch) {
  draw_area(source, {0, rows.first, source_width_ - 1, rows.last}, palette, out, pitch);
}

void PictureScaler::draw_area(const uint8_t* source, Rect area,
                              const std::array<uint32_t, 16>& palette, uint32_t* out, int pitch) {
  const std::optional<PictureRect> shown = output_area(area);
  if (!shown) return;
  use_palette(palette);
  const ColumnPick* columns = column_picks_.data() + (shown->x - target_.x);
  const uint32_t* blends = blends_.data();
  const AxisSample* rows = row_samples_.data() + (shown->y - target_.y);
  const int width = shown->width;
  // The two source rows last scaled, each kept for the output rows that show it.
  uint32_t* upper = scaled_rows_[0].data();
  uint32_t* lower = scaled_rows_[1].data();
  int upper_row = -1;
  int lower_row = -1;
  const auto scale = [&](int row, uint32_t* into) {
    scale_row(source + static_cast<size_t>(row) * source_width_, columns, width, blends, into);
  };
  uint32_t* line = out + static_cast<size_t>(shown->y) * pitch + shown->x;
  for (int y = 0; y < shown->height; ++y, line += pitch) {
    const AxisSample& s = rows[y];
    if (s.first != upper_row) {
      if (s.first == lower_row) {
        std::swap(upper, lower);
        std::swap(upper_row, lower_row);
      } else {
        scale(s.first, upper);
        upper_row = s.first;
      }
    }
    if (s.weight == 0) {
      std::memcpy(line, upper, static_cast<size_t>(width) * sizeof(uint32_t));
      continue;
    }
    if (s.second != lower_row) {
      scale(s.second, lower);
      lower_row = s.second;
    }
    blend_rows(upper, lower, s.weight, width, line);
  }
}

}  // namespace msgshow
