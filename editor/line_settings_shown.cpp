#include "editor/line_settings_shown.h"

#include <algorithm>
#include <iterator>

namespace msgshow {
namespace {

// The settings the editor shows and steps; the others are given as stored.
constexpr int shown_settings[] = {
    field::screen_colour, field::text_colour, field::underline, field::justify, field::size,
    field::speed,         field::marker,      field::blink,     field::top,     field::bottom,
};

}  // namespace

int shown_setting(const FormatRecord& format, int setting) {
  const int16_t value = format[static_cast<size_t>(setting)];
  const bool shown = std::find(std::begin(shown_settings), std::end(shown_settings), setting) !=
                     std::end(shown_settings);
  return shown ? field_in_range(setting, value) : value;
}

}  // namespace msgshow
