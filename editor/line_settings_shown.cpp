#include "editor/line_settings_shown.h"

#include <algorithm>

#include "editor/format_vocabulary.h"

namespace msgshow {
namespace {

struct Range {
  int setting;
  int first;
  int last;
};

constexpr Range setting_ranges[] = {
    {field::screen_colour, first_colour, last_colour},
    {field::text_colour, first_colour, last_colour},
    {field::underline, flag::off, flag::on},
    {field::justify, first_justify, last_justify},
    {field::size, line_size::normal, line_size::double_height},
    {field::speed, first_speed, last_speed},
    {field::marker, flag::off, flag::on},
    {field::blink, flag::off, flag::on},
    {field::top, placement::normal, placement::placed},
    {field::bottom, placement::normal, placement::placed},
};

}  // namespace

int shown_setting(const FormatRecord& format, int setting) {
  const int value = format[static_cast<size_t>(setting)];
  for (const Range& range : setting_ranges) {
    if (range.setting == setting) return std::clamp(value, range.first, range.last);
  }
  return value;
}

int shown_font(int master_font) {
  return std::clamp(master_font, first_font, last_font);
}

}  // namespace msgshow
