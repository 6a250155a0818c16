/*
 * Reads settings out of a format record with damaged numbers corrected, turns them into the
 * editor's types and back, and works out the value a key steps to next. Each typed reader goes
 * through shown_setting, so its cast, conversion or comparison gets a number already in range. The
 * record itself is never changed here.
 */
#include "editor/line_settings_shown.h"

#include <algorithm>
#include <iterator>

#include "services/cycle.h"

namespace msgshow {
namespace {

// The settings the editor shows and steps; the others are given as stored.
constexpr int shown_settings[] = {
    field::screen_colour, field::text_colour, field::underline, field::justify, field::size,
    field::speed,         field::marker,      field::blink,     field::top,     field::bottom,
};

}  // namespace

// The setting number indexes the record directly, so it must be a valid field. A stored text
// colour of 20 comes back as 15, while start_x, which is not in the list, comes back as stored.
int shown_setting(const FormatRecord& format, int setting) {
  const int16_t value = format[static_cast<size_t>(setting)];
  const bool shown = std::find(std::begin(shown_settings), std::end(shown_settings), setting) !=
                     std::end(shown_settings);
  return shown ? field_in_range(setting, value) : value;
}

// The cast checks nothing itself, so pass only a colour field.
Colour shown_colour(const FormatRecord& format, int setting) {
  return static_cast<Colour>(shown_setting(format, setting));
}

Justification shown_justification(const FormatRecord& format) {
  return justification_of(shown_setting(format, field::justify));
}

LineSize shown_size(const FormatRecord& format) {
  return line_size_of(shown_setting(format, field::size));
}

bool shown_flag(const FormatRecord& format, int setting) {
  return shown_setting(format, setting) == flag::on;
}

int16_t colour_value(Colour colour) {
  return static_cast<int16_t>(colour);
}

int16_t flag_value(bool on) {
  return on ? flag::on : flag::off;
}

Justification justification_after(Justification justification) {
  switch (justification) {
    case Justification::left:
      return Justification::centred;
    case Justification::centred:
      return Justification::right;
    case Justification::right:
      break;
  }
  return Justification::left;
}

LineSize size_after(LineSize size) {
  return size == LineSize::normal ? LineSize::double_height : LineSize::normal;
}

// From white with black skipped the result is blue, as the wrap lands on black and passes over it.
Colour colour_after(Colour colour, Colour skipped) {
  return static_cast<Colour>(next_colour_skipping(colour, skipped));
}

}  // namespace msgshow
