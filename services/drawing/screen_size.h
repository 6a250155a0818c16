/*
 * The sizes depend on each other and must change together: 640 / 8 gives the 80 columns, 480 / 16
 * the 30 graphics rows.
 */
#pragma once

namespace msgshow {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int text_columns = 80;        // both screens have 80 columns
inline constexpr int graphics_text_rows = 30;  // 480 / 16
inline constexpr int text_screen_rows = 25;

}  // namespace msgshow
