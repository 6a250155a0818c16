#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace msgshow {

inline constexpr int font_data_values = 16001;

// The font buffer and which font it holds.
struct FontState {
  std::vector<int16_t> font_data;  // font_data_values when allocated
  std::optional<int> loaded_font;  // the font (1 to 4) in font_data; none before a load
  int glyph_table_start = 0;
};

}  // namespace msgshow
