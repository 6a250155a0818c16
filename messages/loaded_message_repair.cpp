#include "messages/loaded_message_repair.h"

#include <algorithm>
#include <array>

namespace msgshow {
namespace {

struct FieldRange {
  int16_t lowest;
  int16_t highest;
};

// The values each field can have, fields 1 to 16 in order.
constexpr std::array<FieldRange, format_field_bound> field_ranges{{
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

void repair_format(FormatRecord& format) {
  for (int f = 1; f <= format_field_bound; ++f) {
    const FieldRange range = field_ranges[f - 1];
    format[f] = std::clamp(format[f], range.lowest, range.highest);
  }
  if (format[field::top] == placement::placed && format[field::bottom] == placement::placed) {
    format[field::bottom] = placement::normal;
  }
}

}  // namespace

void repair_loaded_message(Document& document) {
  const int last = std::min<int>(document.message_last_index, last_line_slot);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    repair_format(document.line_format[slot]);
    if (document.line_text[slot].size() > static_cast<size_t>(line_positions)) {
      document.line_text[slot].resize(line_positions);
    }
  }
  repair_format(document.line_format[master_slot]);
  document.master_font = std::clamp<int16_t>(document.master_font, first_font, last_font);
}

}  // namespace msgshow
