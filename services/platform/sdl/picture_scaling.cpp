#include "services/platform/sdl/picture_scaling.h"

#include <algorithm>
#include <cstring>

namespace msgshow {

std::vector<RowBand> changed_rows(std::span<const uint8_t> before, std::span<const uint8_t> now,
                                  int width, int join_gap) {
  std::vector<RowBand> bands;
  if (width <= 0 || before.size() != now.size()) return bands;
  const int rows = static_cast<int>(now.size()) / width;
  for (int y = 0; y < rows; ++y) {
    const size_t offset = static_cast<size_t>(y) * width;
    if (std::memcmp(before.data() + offset, now.data() + offset, width) == 0) continue;
    if (!bands.empty() && y - bands.back().last - 1 <= join_gap) {
      bands.back().last = y;
    } else {
      bands.push_back({y, y});
    }
  }
  return bands;
}

std::vector<int> nearest_sources(int source_size, int target_size) {
  std::vector<int> sources(std::max(target_size, 0));
  for (int i = 0; i < target_size; ++i) {
    // The centre of output pixel i, (i + 0.5) / target_size of the way along.
    const long long centre = (2LL * i + 1) * source_size;
    sources[i] = std::min(static_cast<int>(centre / (2LL * target_size)), source_size - 1);
  }
  return sources;
}

PictureScaler::PictureScaler(int source_width, int source_height, PictureRect target)
    : source_width_(source_width),
      target_(target),
      column_sources_(nearest_sources(source_width, target.width)),
      row_sources_(nearest_sources(source_height, target.height)) {}

std::optional<RowBand> PictureScaler::output_rows(RowBand source) const {
  const auto first = std::lower_bound(row_sources_.begin(), row_sources_.end(), source.first);
  const auto end = std::upper_bound(first, row_sources_.end(), source.last);
  if (first == end) return std::nullopt;
  return RowBand{static_cast<int>(first - row_sources_.begin()) + target_.y,
                 static_cast<int>(end - row_sources_.begin()) - 1 + target_.y};
}

void PictureScaler::draw(const uint8_t* source, RowBand rows,
                         const std::array<uint32_t, 16>& palette, uint32_t* out, int pitch) const {
  const int width = target_.width;
  const uint32_t* previous = nullptr;
  int previous_source = -1;
  for (int y = 0; y < target_.height; ++y) {
    const int source_row = row_sources_[y];
    if (source_row < rows.first || source_row > rows.last) continue;
    uint32_t* line = out + static_cast<size_t>(target_.y + y) * pitch + target_.x;
    if (source_row == previous_source) {
      // Rows that show the same source row are copies of the first of them.
      std::memcpy(line, previous, width * sizeof(uint32_t));
      continue;
    }
    const uint8_t* in = source + static_cast<size_t>(source_row) * source_width_;
    for (int x = 0; x < width; ++x) line[x] = palette[in[column_sources_[x]] & 15];
    previous = line;
    previous_source = source_row;
  }
}

}  // namespace msgshow
