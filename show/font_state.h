#pragma once

#include <cstdint>
#include <vector>

namespace msgshow {

inline constexpr int font_data_values = 16001;

// The font buffer and which font it holds.
struct FontState {
  std::vector<int16_t> font_data;  // font_data_values when allocated
  int loaded_font = 0;             // 0: none
  int glyph_table_start = 0;
};

}  // namespace msgshow
