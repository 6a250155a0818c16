/*
 * Builds the two marker lines, PAUSE and CLEAR SCREEN, and holds the editor's tests for empty
 * lines and typeable characters. Both markers start from one shared format and then set the single
 * field that tells them apart.
 */
#include "messages/marker_lines.h"

#include "services/drawing/colours.h"

namespace msgshow {
namespace {

constexpr char dash = '-';
constexpr std::string_view pause_word = "PAUSE ";
constexpr size_t dashes_before_one_digit = 9;
constexpr size_t dashes_before_more_digits = 8;
constexpr std::string_view clear_screen_text = "----------CLEAR SCREEN----------";

// The settings every marker line has: white on black, left, Normal, 100%.
FormatRecord marker_format() {
  // Zeroed first, so fields not named below, such as blink, pause_seconds and clear_marker, stay
  // 0.
  FormatRecord format{};
  format[field::screen_colour] = colours::black;
  format[field::text_colour] = colours::white;
  format[field::underline] = flag::off;
  format[field::justify] = justification::left;
  format[field::size] = line_size::normal;
  format[field::speed] = line_speed::fastest;
  format[field::marker] = flag::on;
  format[field::top] = placement::normal;
  format[field::bottom] = placement::normal;
  return format;
}

}  // namespace

MarkerLine pause_line(int seconds) {
  const std::string digits = std::to_string(seconds);
  // One dash fewer makes room for a second digit: 5 gives 9 dashes and 60 gives 8, so the words
  // after the number start at the same column.
  std::string text(digits.size() == 1 ? dashes_before_one_digit : dashes_before_more_digits, dash);
  text += pause_word;
  text += digits;
  text += seconds == 1 ? " SECOND" : " SECONDS";
  // Fills up to 32: for 5 seconds 9 + 6 + 1 + 8 = 24 characters, so 8 dashes follow; for 999 it is
  // 25 and 7.
  text.resize(static_cast<size_t>(line_positions), dash);
  FormatRecord format = marker_format();
  format[field::pause_seconds] = static_cast<int16_t>(seconds);
  return {std::move(text), format};
}

MarkerLine clear_screen_line() {
  FormatRecord format = marker_format();
  format[field::clear_marker] = flag::on;
  return {std::string(clear_screen_text), format};
}

bool is_empty_line(std::string_view text) {
  if (text.empty()) return true;
  const auto length = static_cast<int>(text.size());
  // An empty text gets (32 - 0) / 2 = 16 pads when centred and 32 when right-justified; 17 pads do
  // not count as empty.
  if (length != line_positions && length != line_positions / 2) return false;
  return text.find_first_not_of(pad_character) == std::string_view::npos;
}

bool is_typeable(int code) {
  // Code 255, the pad character, falls outside both ranges, so typing cannot produce a pad.
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 175);
}

}  // namespace msgshow
