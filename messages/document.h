#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace msgshow {

inline constexpr int document_slots = 1021;  // slots 0 to 1020
inline constexpr int first_line_slot = 7;    // message line 1
inline constexpr int last_line_slot = 1005;  // message line 999
inline constexpr int master_slot = 1020;
inline constexpr int format_field_bound = 16;
inline constexpr char pad_character = '\xff';
inline constexpr int line_positions = 32;            // the characters of a line's text
inline constexpr int first_font = 1, last_font = 4;  // the values of master_font
inline constexpr int helv_font = 1;

// The font a message is drawn in: its master_font, or HELV when the number is
// outside 1 to 4 (only a damaged or foreign file holds one). The show, the
// editor and the pictures all go by this.
constexpr int font_in_use(int master_font) {
  return master_font >= first_font && master_font <= last_font ? master_font : helv_font;
}

// The columns of a format record; column 0 is never used.
namespace field {
enum : int {
  screen_colour = 1,
  text_colour,
  underline,
  justify,
  size,
  speed,
  marker,
  clear_marker,
  pause_seconds,
  start_x,
  underline_end_x,
  first_column,
  last_column,
  blink,
  top,
  bottom,
};
}

// The values of the fields that name a choice.
namespace justification {
inline constexpr int16_t left = 1, centred = 2, right = 3;
}
namespace line_size {
inline constexpr int16_t normal = 1, double_height = 2;
}
namespace line_speed {  // 100%, 75%, 50% and 25%
inline constexpr int16_t fastest = 1, slowest = 4;
}
// top and bottom: 2 pins the line to that edge of the screen.
namespace placement {
inline constexpr int16_t normal = 1, placed = 2;
}
// underline, blink, marker and clear_marker.
namespace flag {
inline constexpr int16_t off = 0, on = 1;
}

// The values each field 1 to 16 can have.
struct FieldRange {
  int16_t lowest;
  int16_t highest;
};
inline constexpr std::array<FieldRange, format_field_bound> field_ranges{{
    {0, 15},                                        // screen_colour
    {0, 15},                                        // text_colour
    {flag::off, flag::on},                          // underline
    {justification::left, justification::right},    // justify
    {line_size::normal, line_size::double_height},  // size
    {line_speed::fastest, line_speed::slowest},     // speed
    {flag::off, flag::on},                          // marker
    {flag::off, flag::on},                          // clear_marker
    {0, 999},                                       // pause_seconds
    {0, 640},                                       // start_x
    {-1, 639},                                      // underline_end_x
    {0, 33},                                        // first_column
    {0, 32},                                        // last_column
    {flag::off, flag::on},                          // blink
    {placement::normal, placement::placed},         // top
    {placement::normal, placement::placed},         // bottom
}};

// A value of field 1 to 16 brought into the field's range: a value outside
// it becomes the nearest bound.
constexpr int16_t field_in_range(int field, int16_t value) {
  const FieldRange range = field_ranges[static_cast<size_t>(field - 1)];
  return std::clamp(value, range.lowest, range.highest);
}

using FormatRecord = std::array<int16_t, format_field_bound + 1>;

// The format of the blank slots the editor's window shows around the lines:
// black, left-justified, Normal, at the given speed.
constexpr FormatRecord window_entry_format(int16_t speed) {
  FormatRecord format{};
  format[field::justify] = justification::left;
  format[field::size] = line_size::normal;
  format[field::speed] = speed;
  format[field::top] = placement::normal;
  format[field::bottom] = placement::normal;
  return format;
}

// The message document: every line slot's text and format, the font, and the
// last slot in use. The tables are empty until an activity allocates them.
struct Document {
  std::vector<std::string> line_text;
  std::vector<FormatRecord> line_format;
  int16_t master_font = 0;
  int16_t message_last_index = 0;
};

}  // namespace msgshow
