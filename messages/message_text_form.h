#pragma once

// The pieces of a message text that its writer and its reader share: the fixed
// words, the names of raw field values, and how a text line is laid out.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "messages/document.h"

namespace msgshow::text_form {

// The first line: "msgshow message  FONT: HELV".
inline constexpr std::string_view form_name = "msgshow message";
inline constexpr std::string_view font_label = "FONT:";
// The second line: "MASTER:" and the master format's settings.
inline constexpr std::string_view master_label = "MASTER:";
// "Yellow on Blue": the colour after it is the screen colour.
inline constexpr std::string_view screen_colour_mark = "on";
// The text after the separator is stored as it stands, pads included.
inline constexpr std::string_view verbatim_word = "Verbatim";
inline constexpr char text_separator = '|';
inline constexpr std::string_view pause_word = "PAUSE";
inline constexpr std::string_view second_word = "SECOND";
inline constexpr std::string_view seconds_word = "SECONDS";
inline constexpr std::string_view clear_screen_words = "CLEAR SCREEN";

// By underline 0 and 1, as wide as each other.
inline constexpr std::array<std::string_view, 2> underline_words = {"Underline-Off",
                                                                    "Underline-On "};

// The names of fields 1 to 16 in a NAME=VALUE word; element 0 is empty.
inline constexpr std::array<std::string_view, format_field_bound + 1> field_words = {
    "",        "screen_colour",   "text_colour",  "underline",    "justify",
    "size",    "speed",           "marker",       "clear_marker", "pause_seconds",
    "start_x", "underline_end_x", "first_column", "last_column",  "blink",
    "top",     "bottom"};

// The digits of the longest number a word gives, enough for every 16-bit value.
inline constexpr size_t longest_number_digits = 6;

// The widest words a line's settings can take: every field as a NAME=VALUE
// word with a minus sign and the longest number, and Verbatim, each followed by
// a blank. A named setting is never wider than the raw words it stands for.
constexpr size_t widest_setting_words() {
  size_t width = verbatim_word.size() + 1;
  for (int k = 1; k <= format_field_bound; ++k) {
    width += field_words[static_cast<size_t>(k)].size() + 1 + 1 + longest_number_digits + 1;
  }
  return width;
}

// The fields the editor computes from a line's text.
constexpr bool is_derived(int field) {
  return field >= field::start_x && field <= field::last_column;
}

// What a master line starts from before its words: white on black, left,
// Normal, 100%, no underline, not pinned, every other field 0.
FormatRecord master_base();

// A composed text line's stored text: placed by the format's justify as the
// editor places it (kept as it stands when verbatim). The derived fields become
// those of the master format the line starts from, then those the editor
// computes for the stored text.
std::string laid_out_line(std::string_view text, bool verbatim, const FormatRecord& master,
                          FormatRecord& format);

}  // namespace msgshow::text_form
